#pragma once
// A small deterministic mutator for seeded fuzzing in the suite: from a seed input it makes
// variants by flipping, deleting, inserting and duplicating bytes, truncating, and splicing in
// tokens that readers of JSON, key=value lines and scripts treat specially. The same generator
// seed gives the same variants on every machine.

#include <random>
#include <string>
#include <string_view>

namespace DinoFuzz {

class Mutator {
public:
    explicit Mutator(uint32_t seed) : rng_(seed) {}

    std::string Mutate(std::string_view seed) {
        std::string s(seed);
        const int edits = 1 + Below(4);
        for (int e = 0; e < edits; ++e) Edit(s);
        return s;
    }

private:
    int Below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    size_t At(const std::string& s) { return s.empty() ? 0 : rng_() % (s.size() + 1); }

    void Edit(std::string& s) {
        static constexpr std::string_view kTokens[] = {
            "\"",           "{",       "}",       "[",        "]",          ",",           ":",          "null",
            "true",         "-",       "1e308",   "-1e308",   "2147483647", "-2147483648", "2147483648", "1e400",
            "NaN",          "\\u0000", "\\ud800", "\xff\xfe", "\n",         "\r\n",        "=",          "#",
            "\\",           "+",       "0.0",     "[[[[[[[[", "{\"a\":",    "\"format\"",  "\"values\"", "\"type\"",
            "\"float\"",    "\"int\"", "clock +", "wait ",    "status",     "level",       "\"level\":", "\"gold\":",
            "\"skins\":[{", "9.2e15"};
        switch (Below(7)) {
            case 0:
                if (!s.empty()) s[rng_() % s.size()] ^= static_cast<char>(1u << Below(8));
                break;
            case 1:
                if (!s.empty()) s.erase(rng_() % s.size(), 1 + Below(8));
                break;
            case 2: s.insert(At(s), 1, static_cast<char>(rng_())); break;
            case 3: s.resize(At(s)); break;
            case 4:
                if (!s.empty()) {
                    const size_t from = rng_() % s.size();
                    const std::string chunk = s.substr(from, 1 + Below(32));
                    s.insert(At(s), chunk);
                }
                break;
            default: s.insert(At(s), kTokens[rng_() % std::size(kTokens)]); break;
        }
    }

    std::mt19937 rng_;
};

} // namespace DinoFuzz
