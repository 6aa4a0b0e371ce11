#pragma once

#include <future>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace battle {

// Work started on threads of its own, each answer taken as soon as it is ready. A thread's
// own end, where the allocator tidies the pages the thread used (a third of a millisecond
// after a large table), is waited for only when the set goes, so it overlaps the work that
// follows instead of delaying the answer.
class threads_apart {
public:
    template <class Work>
    std::future<std::invoke_result_t<Work&>> start(Work work) {
        std::packaged_task<std::invoke_result_t<Work&>()> task(std::move(work));
        auto answer = task.get_future();
        threads_.emplace_back(std::move(task));
        return answer;
    }

private:
    std::vector<std::jthread> threads_;  // joined when the set goes
};

}  // namespace battle
