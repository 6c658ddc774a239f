// Every shared global by its name, as the state dump reports it;
// publication pointers are null or the class name of what they point to.
#pragma once

#include <nlohmann/json.hpp>

namespace pc::game {
nlohmann::json globalsJson();
}
