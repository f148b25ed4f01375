#pragma once
// The font configuration, loaded once before any text is laid out. The font
// library reports a configuration it cannot load on standard error, in its
// own words; a command says so once, in Chinese, on its console instead, and
// goes on with the system's default font settings.
#include "common/console.h"

namespace well {

// Loads the font configuration of the process. Call it in a command before
// any thread uses fonts: it may change the environment. When the
// configuration named by FONTCONFIG_FILE or FONTCONFIG_PATH (or the system's
// own) cannot be loaded or holds no fonts, prints
// "⚠️ 字体配置无法加载（{name}），使用默认字体设置" and falls back to the
// system's configuration. The drawing libraries' own messages are taken
// from here on (route_library_messages).
void load_font_configuration(Console& console);

}  // namespace well
