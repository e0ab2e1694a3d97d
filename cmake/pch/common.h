// Headers that most of our sources include and that cost the most to parse, compiled once per
// target. Only library and standard headers: a change of ours never rebuilds the world.
#pragma once
#define GLM_FORCE_RADIANS
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <nlohmann/json.hpp>
