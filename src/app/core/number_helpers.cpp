#include "app/core/number_helpers.h"

#include <cmath>
#include <numeric>

#include "framework/node_text.h"

namespace ozu {

std::string getDisplayNumber(double n) {
    const std::string text = numberText(n);
    std::size_t first = 0;
    while (first < text.size() && !(text[first] >= '0' && text[first] <= '9')) ++first;
    if (first == text.size()) return text;
    std::size_t end = first + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    std::string out = text.substr(0, first + 1);
    const std::string run = text.substr(first + 1, end - first - 1);
    // The digits after the first, in threes counted from the end of the run.
    const std::size_t lead = run.size() % 3;  // digits that join the first one before a ","
    std::size_t i = 0;
    for (; i < lead && i < run.size(); ++i) out.push_back(run[i]);
    for (; i < run.size(); i += 3) out += "," + run.substr(i, 3);
    return out + text.substr(end);
}

std::string getRoughDisplayNumber(double num) {
    const double size = std::fabs(num);
    if (size < 100000) return getDisplayNumber(num);
    double divisor = 1e15;
    const char* suffix = "P";
    if (size < 1e6) {
        divisor = 1e3, suffix = "K";
    } else if (size < 1e9) {
        divisor = 1e6, suffix = "M";
    } else if (size < 1e12) {
        divisor = 1e9, suffix = "B";
    } else if (size < 1e15) {
        divisor = 1e12, suffix = "T";
    }
    const double q = size / divisor;
    const double whole = std::floor(q);
    // The small lift keeps a fraction that should be .3 from showing as .2; a fraction just under
    // a whole would otherwise lift to a tenth digit of 10.
    const int tenth = std::min(9, static_cast<int>(std::floor((q - whole) * 10 + 0.002)));
    std::string out = num < 0 ? "-" : "";
    out += numberText(whole);
    if (tenth > 0) out += "." + std::to_string(tenth);
    return out + suffix;
}

std::optional<int> weightedChoise(const std::vector<double>& weights, battle::Random& random) {
    if (weights.empty()) return std::nullopt;
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    double r = random.uniform() * sum;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        r -= weights[i];
        if (r < 0) return static_cast<int>(i) + 1;
    }
    return static_cast<int>(weights.size());
}

namespace {

bool isTable(const nlohmann::json& v) {
    return v.is_object() || v.is_array();
}

void mergeValue(nlohmann::json& into, const nlohmann::json& from) {
    if (isTable(into) && isTable(from) && into.type() == from.type()) {
        tableMerge(into, from);
    } else {
        into = from;
    }
}

}  // namespace

// Lists are tables too: their entries merge by position.
void tableMerge(nlohmann::json& t1, const nlohmann::json& t2) {
    if (t1.is_object() && t2.is_object()) {
        for (auto it = t2.begin(); it != t2.end(); ++it) mergeValue(t1[it.key()], *it);
    } else if (t1.is_array() && t2.is_array()) {
        for (std::size_t i = 0; i < t2.size(); ++i) {
            if (i < t1.size()) {
                mergeValue(t1[i], t2[i]);
            } else {
                t1.push_back(t2[i]);
            }
        }
    }
}

}  // namespace ozu
