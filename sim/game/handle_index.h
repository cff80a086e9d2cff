// Handles filed under keys, each key's handles kept in order, so that a walk over the handles
// of one key visits those alone. A plain value: a copy (a saved game's) stands apart.
#pragma once

#include <map>
#include <set>

namespace sim {

// The first handle of `handles` after `after`, or 0.
inline int firstAfter(const std::set<int>& handles, int after) {
    const auto next = handles.upper_bound(after);
    return next != handles.end() ? *next : 0;
}

template <typename Key>
class HandleIndex {
public:
    void file(const Key& key, int handle) { filed_[key].insert(handle); }

    void unfile(const Key& key, int handle) {
        const auto found = filed_.find(key);
        if (found == filed_.end()) return;
        found->second.erase(handle);
        if (found->second.empty()) filed_.erase(found);  // keys come and go with their handles
    }

    // The first handle filed under `key` after `after`, or 0.
    int next(const Key& key, int after) const {
        const auto found = filed_.find(key);
        return found != filed_.end() ? firstAfter(found->second, after) : 0;
    }

private:
    std::map<Key, std::set<int>> filed_;
};

}  // namespace sim
