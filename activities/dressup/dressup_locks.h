// The dress-up's dormant item locks. With locks on (the LockManange global)
// the second page of every category stays locked until a rewarded video
// unlocks an item; each unlock is counted in the persistent integer
// "DressUpLock%d", %d being the item's place in the wardrobe,
// (k - 1) * 10 + n, 1 to 50. Nothing in the game switches locks on, so in
// play every item is free and no key is ever written.
#pragma once

#include <string>

namespace pc::game::dressup {

constexpr int kFirstLockedItem = 6;

// "DressUpLock%d" of item n of category k.
std::string lockKey(int k, int n);
// How often the item was unlocked; 0 when absent or when there is no store.
int unlockCount(int k, int n);
// Locks on, a lockable item, and never unlocked.
bool isLocked(int k, int n);
// Counts one unlock and writes the store; false (logged) without a store
// or for an item outside the wardrobe.
bool recordUnlock(int k, int n);

}  // namespace pc::game::dressup
