// The running scene's tree as JSON, as the state dump reports it: each node
// {type, name, tag, x, y, anchor, size, scale_x, scale_y, rotation, opacity,
// color, visible, z, file, box, actions, children}. Numbers are rounded to
// 1/1000 so a dump does not change with float noise.
#pragma once

#include <nlohmann/json.hpp>

namespace pc {
class Node;
}

namespace pc::cli {

nlohmann::json treeJson(Node* node);
// A float rounded to 1/1000; whole numbers become integers.
nlohmann::json number(double v);

}  // namespace pc::cli
