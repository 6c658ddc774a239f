// TexturePreloader: pictures a screen will need, made ready before it is
// built, so that its first frame does not stop to read and upload them.
//
// request() names the pictures; a worker thread reads and decodes the files
// (or, where there are no threads, step() does, within its budget); step(),
// once a frame on the main thread, uploads decoded pictures into the texture
// cache until its time budget is spent (at least one a frame, so a large
// picture never stalls the queue). A picture enters the cache only whole,
// after its upload; a screen that asks for one still on its way simply loads
// it as it always would. Requests never wait for anything: a newer request
// replaces what is still queued of an older one.
//
// Nothing is preloaded without a current GL context (logic-only runs need
// only sizes, which a cold load gives at once).
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/image.h"

namespace pc {

class TextureCache;

class TexturePreloader {
public:
    explicit TexturePreloader(TextureCache& cache);
    ~TexturePreloader();
    TexturePreloader(const TexturePreloader&) = delete;
    TexturePreloader& operator=(const TexturePreloader&) = delete;

    // Asset names (or absolute paths). Names already cached, queued twice or
    // missing are skipped; a missing name is logged once.
    void request(const std::vector<std::string>& names);
    // Main thread, once a frame: uploads what is decoded for up to
    // `budgetSeconds` (decodes too, when there is no worker).
    void step(double budgetSeconds);
    // Drops everything still queued or decoded and not yet uploaded.
    void cancel();
    // Nothing queued, decoding or waiting for upload.
    bool idle() const;
    // Off: decoding happens in step() (builds without threads; tests).
    void setThreaded(bool on);

private:
    struct Decoded {
        std::string path;
        Image image;
        std::string reason;  // empty when decoded
        uint64_t generation;
    };
    void startWorker();
    void stopWorker();
    void work();
    static Decoded decode(const std::string& path, uint64_t generation);
    void adopt(Decoded& d);

    TextureCache& cache_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queued_;  // full paths
    std::deque<Decoded> decoded_;
    size_t decoding_ = 0;
    uint64_t generation_ = 0;  // a request's results from before cancel() are dropped
#ifdef __EMSCRIPTEN__
    bool threaded_ = false;  // the browser build has no threads
#else
    bool threaded_ = true;
#endif
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace pc
