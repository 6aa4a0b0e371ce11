#pragma once

#include <deque>
#include <stdexcept>
#include <vector>

namespace battle_test {

// Hands out the given uniform draws in order, remembers the chances asked and fails
// loudly when the code draws more often than the script allows.
class scripted_draws {
public:
    explicit scripted_draws(std::vector<double> draws = {}) : draws_(draws.begin(), draws.end()) {}

    double uniform() {
        if (draws_.empty()) throw std::runtime_error("unscripted draw");
        const double u = draws_.front();
        draws_.pop_front();
        ++count_;
        return u;
    }
    bool rating(double chance) {
        chances_.push_back(chance);
        return uniform() < chance;
    }
    void push(double u) { draws_.push_back(u); }

    int count() const { return count_; }
    size_t left() const { return draws_.size(); }
    const std::vector<double>& chances() const { return chances_; }

private:
    std::deque<double> draws_;
    std::vector<double> chances_;
    int count_ = 0;
};

}  // namespace battle_test
