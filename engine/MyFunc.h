#pragma once

#include <string>
#include <string_view>

namespace tavrel {

// Upper-cases the Latin letters and the Russian letters of Windows-1251, and
// nothing else, so that *а and *А name one variable.
std::string UpperCaseCyr(std::string_view text);

}  // namespace tavrel
