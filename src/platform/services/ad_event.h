#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace furrow {

// An event of an ad object. Handlers run in the order they subscribed, on the main thread (the ad
// service raises events only while draining its queue in the frame loop). A handler may subscribe
// more handlers or release the ad that raises; those changes apply from the next raise on.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    void Clear() { handlers_.clear(); }
    int HandlerCount() const { return static_cast<int>(handlers_.size()); }

    void Raise(const Args&... args) const {
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& handler : snapshot) {
            handler(args...);
        }
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace furrow
