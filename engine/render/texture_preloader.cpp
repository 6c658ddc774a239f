// Preloading: decode on a worker thread, upload on the main thread within a
// per-frame budget, and hand finished textures to the cache.
#include "engine/render/texture_preloader.h"

#include <chrono>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace pc {

TexturePreloader::TexturePreloader(TextureCache& cache) : cache_(cache) {}

// Joins the worker first, because the thread uses the mutex, the condition variable and both
// deques, which are destroyed right after this body.
TexturePreloader::~TexturePreloader() { stopWorker(); }

void TexturePreloader::setThreaded(bool on) {
    if (on == threaded_) return;
    // stopWorker() waits for the file being decoded. Paths left in queued_ are not lost: with
    // threaded_ off, step() decodes them itself.
    if (!on) stopWorker();
    threaded_ = on;
}

void TexturePreloader::request(const std::vector<std::string>& names) {
    if (!GLContext::anyCurrent()) return;
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        if (cache_.isCached(name)) continue;
        std::string path = Files::fullPath(name);
        if (path.empty()) {
            cache_.noteMissing(name);
            continue;
        }
        paths.push_back(std::move(path));
    }
    if (paths.empty()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.clear();  // what an older request still had waiting is no longer wanted
        for (auto& p : paths) queued_.push_back(std::move(p));
    }
    if (threaded_) {
        startWorker();
        wake_.notify_one();
    }
}

void TexturePreloader::cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.clear();
    decoded_.clear();
    // A decode that is running now carries the old number. Picked up at generation 3 and finished
    // after this makes it 4, its result is dropped instead of uploaded.
    ++generation_;
}

bool TexturePreloader::idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // decoding_ accounts for the file the worker has taken out of queued_ but not yet put into
    // decoded_.
    return queued_.empty() && decoded_.empty() && decoding_ == 0;
}

void TexturePreloader::step(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto spent = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    if (!GLContext::anyCurrent()) return;
    bool first = true;
    // The clock is read only between pictures. With a budget of 4 ms and 3 ms a picture, two are
    // handled and the step takes 6 ms.
    while (first || spent() < budgetSeconds) {
        first = false;
        Decoded d;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!decoded_.empty()) {
                d = std::move(decoded_.front());
                decoded_.pop_front();
            } else if (!threaded_ && !queued_.empty()) {
                std::string path = std::move(queued_.front());
                queued_.pop_front();
                uint64_t g = generation_;
                lock.unlock();
                d = decode(path, g);
            } else {
                return;
            }
        }
        // Called after the lock's scope has ended, because adopt() locks the same mutex and a
        // std::mutex cannot be locked twice by one thread.
        adopt(d);
    }
}

void TexturePreloader::adopt(Decoded& d) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (d.generation != generation_) return;
    }
    if (!d.reason.empty()) {
        PC_LOGE("texture: cannot load '%s': %s", d.path.c_str(), d.reason.c_str());
        cache_.noteMissing(d.path);
        return;
    }
    if (cache_.isCached(d.path)) return;  // loaded cold meanwhile
    if (Ptr<Texture> t = Texture::createFromDecoded(d.path, std::move(d.image))) cache_.adopt(d.path, t);
}

TexturePreloader::Decoded TexturePreloader::decode(const std::string& path, uint64_t generation) {
    Decoded d{path, {}, {}, generation};
    // adopt() recognises a failure by a non-empty reason alone, so a failure without a text must
    // be given one.
    if (!loadImagePremultiplied(path, d.image, d.reason) && d.reason.empty()) d.reason = "undecodable";
    return d;
}

void TexturePreloader::startWorker() {
    if (worker_.joinable()) return;
    // No worker exists at this point, so the flag can be reset without the lock.
    stopping_ = false;
    worker_ = std::thread([this] { work(); });
}

void TexturePreloader::stopWorker() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so the worker cannot test the flag, miss the notification and then
        // sleep through the join.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void TexturePreloader::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // The condition is also tested before sleeping, so paths queued while the worker was
        // starting or decoding are found without another wake-up.
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) return;
        std::string path = std::move(queued_.front());
        queued_.pop_front();
        uint64_t g = generation_;
        // Counted before the lock is released, and uncounted in the same locked stretch that
        // stores the result, so idle() never sees the picture as gone in between.
        ++decoding_;
        lock.unlock();
        Decoded d = decode(path, g);
        lock.lock();
        --decoding_;
        if (d.generation == generation_) decoded_.push_back(std::move(d));
    }
}

}  // namespace pc
