/*
 * Answers wardrobe lookups from one constant table and works out picture names and page numbers by
 * rule.
 */
#include "activities/dressup/dressup_catalog.h"

#include <cstdio>

#include "engine/core/log.h"

namespace pc::game::dressup {
namespace {

// Row 0 is a filler, so that category numbers 1 to 5 index the table directly.
constexpr CategoryInfo kTable[kCategories + 1] = {
    {"", {0, 0}},
    {"PDV_Coller", {253, 264}},
    {"PDV_Hat", {291, 683}},
    {"PDV_Goggles", {282, 497}},
    {"PDV_Dress", {255.8f, 210}},
    {"PDV_Shoes", {256, 131}},
};

std::string format(const char* kind, int k, int n) {
    char buf[64];
    // The prefix goes through the checked lookup, but k is printed as given: useName(2, 7) gives
    // PDV_Hat_Use_2_7.png, while thumbName(9, 1) gives PDV_Coller_Thumb_9_1.png.
    std::snprintf(buf, sizeof buf, "%s_%s_%d_%d.png", categoryInfo(k).name, kind, k, n);
    return buf;
}

}  // namespace

bool validCategory(int k) { return k >= 1 && k <= kCategories; }
bool validItem(int n) { return n >= 1 && n <= kItems; }

const CategoryInfo& categoryInfo(int k) {
    if (validCategory(k)) return kTable[k];
    PC_LOGE("dress-up: no clothing category %d", k);
    return kTable[kCollar];
}

std::string thumbName(int k, int n) { return format("Thumb", k, n); }
std::string useName(int k, int n) { return format("Use", k, n); }

int pageOf(int n) { return n > kItemsPerPage ? 2 : 1; }
int firstItemOf(int page) { return page == 2 ? kItemsPerPage + 1 : 1; }

}  // namespace pc::game::dressup
