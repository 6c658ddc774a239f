/*
 * Turns a node and everything below it into nested JSON by recursion, and supplies the rounding
 * the dumps use for numbers.
 */
#include "tools/puppycare/tree_dump.h"

#include <cmath>

#include "engine/scene/node.h"

namespace pc::cli {

nlohmann::json number(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    if (r == 0) r = 0;  // no "-0"
    // 2.0 is written as 2, while 1.23456 stays a fraction, 1.235. The limit lies just under 2^53,
    // up to which a double holds whole numbers exactly, and it also keeps infinity and NaN away
    // from the cast.
    if (std::fabs(r) < 9e15 && r == std::floor(r)) return static_cast<long long>(r);
    return r;
}

nlohmann::json treeJson(Node* n) {
    using nlohmann::json;
    json j;
    j["type"] = n->typeName();
    j["name"] = n->getName();
    j["tag"] = n->getTag();
    j["x"] = number(n->getPositionX());
    j["y"] = number(n->getPositionY());
    j["anchor"] = json::array({number(n->getAnchorPoint().x), number(n->getAnchorPoint().y)});
    j["size"] = json::array({number(n->getContentSize().width), number(n->getContentSize().height)});
    j["scale_x"] = number(n->getScaleX());
    j["scale_y"] = number(n->getScaleY());
    j["rotation"] = number(n->getRotation());
    j["opacity"] = n->getOpacity();
    Color3B c = n->getColor();
    j["color"] = json::array({c.r, c.g, c.b});
    j["visible"] = n->isVisible();
    j["z"] = n->getLocalZOrder();
    j["file"] = n->resourceName();
    Rect b = n->getWorldBoundingBox();
    j["box"] = json::array({number(b.minX()), number(b.minY()), number(b.size.width), number(b.size.height)});
    j["actions"] = n->getNumberOfRunningActions();
    json kids = json::array();
    // Sorted before the walk, so the children are listed in the node's sorted order. This works on
    // the live node, so a dump is not purely a read.
    n->sortChildren();
    for (auto& child : n->getChildren()) kids.push_back(treeJson(child.get()));
    j["children"] = std::move(kids);
    return j;
}

}  // namespace pc::cli
