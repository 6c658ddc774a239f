/*
 * Keeps a count of unlocks per item in the key-value store and derives the locked state from it.
 */
#include "activities/dressup/dressup_locks.h"

#include <cstdio>

#include "activities/dressup/dressup_catalog.h"
#include "app/globals.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"

namespace pc::game::dressup {

std::string lockKey(int k, int n) {
    char buf[32];
    // Category 2, item 7 gives (2 - 1) * 10 + 7 = 17, so DressUpLock17.
    std::snprintf(buf, sizeof buf, "DressUpLock%d", (k - 1) * kItems + n);
    return buf;
}

int unlockCount(int k, int n) {
    KeyValueStore* store = KeyValueStore::current();
    if (!store || !validCategory(k) || !validItem(n)) return 0;
    return store->getIntegerForKey(lockKey(k, n), 0);
}

// The global is tested first, so with locks off the store is not read. With locks on but no store
// the count is 0 and items from 6 up stay locked.
bool isLocked(int k, int n) { return LockManange && n >= kFirstLockedItem && unlockCount(k, n) <= 0; }

bool recordUnlock(int k, int n) {
    if (!validCategory(k) || !validItem(n)) {
        PC_LOGE("dress-up: cannot unlock item %d of category %d", n, k);
        return false;
    }
    KeyValueStore* store = KeyValueStore::current();
    if (!store) {
        PC_LOGE("dress-up: no key-value store; the unlock of %s is not kept", lockKey(k, n).c_str());
        return false;
    }
    store->setIntegerForKey(lockKey(k, n), unlockCount(k, n) + 1);
    // False here means the new count was set but the flush failed.
    return store->flush();
}

}  // namespace pc::game::dressup
