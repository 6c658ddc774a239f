// The dress-up's wardrobe: five clothing categories of ten items each, the
// image-name prefix of each category, where its worn piece sits on the
// puppy, and the picture names of an item's thumbnail and worn piece.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace pc::game::dressup {

constexpr int kCategories = 5;
constexpr int kItems = 10;
constexpr int kItemsPerPage = 5;
// Every category starts with this item selected, though nothing is shown.
constexpr int kInitialItem = 10;

enum Category : int { kCollar = 1, kHat = 2, kGoggles = 3, kDress = 4, kShoes = 5 };

struct CategoryInfo {
    const char* name;  // the prefix of every picture of the category
    Vec2 wornAt;       // the worn piece's place on the puppy (design units)
};

bool validCategory(int k);
bool validItem(int n);
// k must be valid; an invalid k is logged and answers the collar.
const CategoryInfo& categoryInfo(int k);

// "%s_Thumb_%d_%d.png" and "%s_Use_%d_%d.png" of (category name, k, n).
std::string thumbName(int k, int n);
std::string useName(int k, int n);

// The page (1 or 2) an item is shown on, and the first item of a page.
int pageOf(int n);
int firstItemOf(int page);

}  // namespace pc::game::dressup
