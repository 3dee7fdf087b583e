// The names of a ';'-separated list, as the build hands the format tests their bundle names.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace testhost {

inline std::vector<std::string> namesFromList(const std::string& list) {
    std::vector<std::string> names;
    std::stringstream stream(list);
    for (std::string name; std::getline(stream, name, ';');)
        if (!name.empty()) names.push_back(name);
    return names;
}

}  // namespace testhost
