#pragma once

#include <deque>
#include <utility>

#include "devserver/dev_random.h"

namespace ozu::test {

// The development server's draws handed out in order, the last one again once they run out.
class FixedRandom : public dev::DevRandom {
public:
    explicit FixedRandom(std::deque<double> draws) : draws_(std::move(draws)) {}
    double next() override {
        double d = draws_.front();
        if (draws_.size() > 1) draws_.pop_front();
        return d;
    }

private:
    std::deque<double> draws_;
};

}  // namespace ozu::test
