#pragma once
// Text dump of both tables for one language (the --dump-strings command line switch).
#include <string>
#include <vector>

namespace duskwell {

// Every id of both tables filled for `language` (a key such as "German"; "" resolves the
// way the game does: StaticS::_Language, else the system language). Lines read
// "Translate <id> <text>" then "TranslateTex <id> <text>", ids 0-100 each; a line break inside
// a text is written as the two characters \n. Leaves the live tables untouched.
[[nodiscard]] std::vector<std::string> DumpStringLines(const std::string& language);

}  // namespace duskwell
