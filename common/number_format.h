#pragma once
// The text forms of numbers used in every table, console line and report.
#include <string>

namespace well {

// Shortest decimal form that reads back to the same double, always with a
// decimal part ("3000.0", "0.24"), exponent form below 1e-4 and from 1e16 on.
std::string format_shortest(double value);

// Correctly rounded to `decimals` places, exact ties to even.
double round_half_even(double value, int decimals);

// round_half_even, then the shortest form ("10.0", "1.6666").
std::string format_rounded(double value, int decimals);

// Fixed number of decimals, correctly rounded ("3.3333", "0.0000").
std::string format_fixed(double value, int decimals);

// As a person writes a depth: "1500" for a whole number, the shortest form
// ("2363.4") otherwise.
std::string format_whole_or_shortest(double value);

std::string format_bool(bool value);

// A point in plot centimetres as the log and the report show it:
// "({x}, {y})cm", both with four decimals.
std::string coordinate_text(double x_cm, double y_cm);

}  // namespace well
