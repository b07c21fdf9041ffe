#pragma once
// MultiKeyDictionary<K1, K2, V>: a map from K1 to maps from K2 to V.
//     MultiKeyDictionary<int, int, std::string> names;
//     names[1][7] = "ranger";          // [k1] makes the inner map when it is missing
//     names.ContainsKey(2, 7);         // false, and creates nothing

#include <map>

namespace KelvoCommon {

template <class K1, class K2, class V>
class MultiKeyDictionary : public std::map<K1, std::map<K2, V>> {
public:
    bool ContainsKey(const K1& key1, const K2& key2) const {
        auto it = this->find(key1);
        return it != this->end() && it->second.contains(key2);
    }
};

} // namespace KelvoCommon
