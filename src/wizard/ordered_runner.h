#pragma once
// Runs a list of independent jobs on `jobs` worker threads while handing their results over
// strictly in list order on the calling thread, so whatever the results cause (files written,
// messages, counters) happens exactly as in a run on one thread. Even with one worker the caller's
// writing overlaps the next job. Workers stay at most a small window ahead of the consumer, which
// bounds the memory held by finished results. jobs 0 runs everything on the calling thread.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace gs {

// produce(i) runs on any thread and must not touch shared state; consume(i, result) runs on the
// calling thread in order 0, 1, 2, ... and returns false to stop the run. Returns the number of
// results consumed.
template <class R>
size_t runOrdered(size_t count, int jobs, const std::function<R(size_t)>& produce,
                  const std::function<bool(size_t, R&)>& consume) {
    if (jobs < 1 || count <= 1) {
        for (size_t i = 0; i < count; ++i) {
            R r = produce(i);
            if (!consume(i, r)) return i + 1;
        }
        return count;
    }
    const size_t window = size_t(jobs) * 2;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::optional<R>> slots(count);
    size_t next = 0;       // next index a worker may take
    size_t consumed = 0;   // results handed over so far
    bool stop = false;

    auto worker = [&] {
        for (;;) {
            size_t i;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stop || next >= count || next < consumed + window; });
                if (stop || next >= count) return;
                i = next++;
            }
            R r = produce(i);
            {
                std::lock_guard lock(mutex);
                slots[i].emplace(std::move(r));
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs && size_t(t) < count; ++t) threads.emplace_back(worker);

    size_t done = 0;
    for (size_t i = 0; i < count; ++i) {
        std::optional<R> r;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return slots[i].has_value(); });
            r = std::move(slots[i]);
            slots[i].reset();
        }
        bool goOn = consume(i, *r);
        done = i + 1;
        {
            std::lock_guard lock(mutex);
            consumed = i + 1;
            if (!goOn) stop = true;
        }
        changed.notify_all();
        if (!goOn) break;
    }
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    changed.notify_all();
    for (auto& t : threads) t.join();
    return done;
}

}  // namespace gs
