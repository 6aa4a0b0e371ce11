#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// Small list functions the rest of the client uses as if they were standard.
namespace ozu::list {

// Appends the elements of `more` to `list`, in order.
template <typename T>
void append(std::vector<T>& list, const std::vector<T>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

// Removes and gives the first element; nothing for an empty list.
template <typename T>
std::optional<T> popFront(std::vector<T>& list) {
    if (list.empty()) return std::nullopt;
    T first = std::move(list.front());
    list.erase(list.begin());
    return first;
}

// Appends `elem` `times` times.
template <typename T>
std::vector<T>& fill(std::vector<T>& list, const T& elem, int times) {
    for (int i = 0; i < times; ++i) list.push_back(elem);
    return list;
}

// Folds from the first element, which is the result by itself for a one-element list; nothing
// for an empty one.
template <typename T, typename F>
std::optional<T> reduce(const std::vector<T>& list, F func) {
    if (list.empty()) return std::nullopt;
    T result = list.front();
    for (std::size_t i = 1; i < list.size(); ++i) result = func(result, list[i]);
    return result;
}

template <typename T>
bool contains(const std::vector<T>& list, const T& target) {
    return std::find(list.begin(), list.end(), target) != list.end();
}

// The distinct elements; callers must not rely on their order.
template <typename T>
std::vector<T> unique(const std::vector<T>& list) {
    std::set<T> seen(list.begin(), list.end());
    return {seen.begin(), seen.end()};
}

// Up to `num` elements drawn without repetition, fewer when the list runs out. A partial
// shuffle: the drawn elements end up, in drawing order, at the front of `list`. `rng.range(lo, hi)`
// gives a uniform integer in [lo, hi], so the caller decides which generator draws.
template <typename T, typename Rng>
std::vector<T> randomSelect(std::vector<T>& list, int num, Rng& rng) {
    std::vector<T> taken;
    for (std::size_t i = 0; static_cast<int>(i) < num && i < list.size(); ++i) {
        auto p = static_cast<std::size_t>(
            rng.range(static_cast<int64_t>(i), static_cast<int64_t>(list.size()) - 1));
        std::swap(list[i], list[p]);
        taken.push_back(list[i]);
    }
    return taken;
}

}  // namespace ozu::list
