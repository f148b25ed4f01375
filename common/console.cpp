#include "common/console.h"

#include <iostream>

namespace well {

Console& Console::standard() {
  static Console console(std::cout, std::cerr);
  return console;
}

}  // namespace well
