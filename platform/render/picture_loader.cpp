/*
 * Decodes pictures on worker threads and hands the surfaces to whoever takes them. A request puts
 * one job both in the queue, from which workers pick, and in a map keyed by sprite address,
 * through which it is taken or discarded. The mutex guards both, together with the flags, but
 * decoding runs outside it: from leaving the queue until done is set, a job's surfaces belong to
 * its worker. Surfaces are raw pointers, so each way out of the map either frees them or passes
 * them on.
 */
#include "platform/render/picture_loader.h"

#include "platform/render/stretch.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace pf {

PictureLoader::PictureLoader(unsigned maxThreads, Layout layout) : layout_(layout) {
  setMaxThreads(maxThreads);
  // Loads the PNG codec now: its lazy first load is not safe from several threads.
  IMG_Init(IMG_INIT_PNG);
}

PictureLoader::~PictureLoader() {
  {
    // With the queue emptied, each worker finishes at most the decode it is in. Jobs left in the
    // map are freed after the joins, when no worker can still write to them.
    std::lock_guard lock(mu_);
    stopping_ = true;
    queue_.clear();
  }
  workCv_.notify_all();
  for (auto& t : threads_) t.join();
  for (auto& [_, job] : jobs_) free(*job);
}

void PictureLoader::free(Job& job) {
  if (job.surface) SDL_FreeSurface(job.surface), job.surface = nullptr;
  if (job.drawn) SDL_FreeSurface(job.drawn), job.drawn = nullptr;
}

// Leaves job.drawn null when the size already matches, the format is unsuitable or scaling fails;
// the renderer then scales the picture itself.
void PictureLoader::scaleToDrawn(Job& job) {
  SDL_Surface* s = job.surface;
  if (job.drawW <= 0 || job.drawH <= 0 || (job.drawW == s->w && job.drawH == s->h) || s->format->BytesPerPixel != 4 || s->format->palette || SDL_HasColorKey(s)) return;
  job.drawn = SDL_CreateRGBSurfaceWithFormat(0, job.drawW, job.drawH, 32, s->format->format);
  if (job.drawn && !stretch(s, job.drawn)) SDL_FreeSurface(job.drawn), job.drawn = nullptr;
}

// Runs without the lock, on a worker or on the taking thread, so it touches the job and the
// unchanging layout_ but no shared state. On failure the surface stays null and the error is set.
void PictureLoader::decode(Job& job) const {
  if (job.pixels) {
    const ImageRGBA& im = *job.pixels;
    job.surface = SDL_CreateRGBSurfaceWithFormat(0, im.w, im.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!job.surface) {
      job.error = SDL_GetError();
      return;
    }
    SDL_LockSurface(job.surface);
    for (int y = 0; y < im.h; ++y)
      std::memcpy(static_cast<std::uint8_t*>(job.surface->pixels) + std::size_t(y) * job.surface->pitch,
                  im.px.data() + std::size_t(y) * im.w * 4, std::size_t(im.w) * 4);
    SDL_UnlockSurface(job.surface);
    job.full = {im.w, im.h};  // made at run time: had as it is
    return;
  }
  job.surface = IMG_Load(job.file.string().c_str());
  if (!job.surface) {
    job.error = SDL_GetError();  // SDL keeps the error per thread
    return;
  }
  // Palettes and colour keys are left to the renderer, which turns the key into alpha.
  SDL_Surface* s = job.surface;
  job.full = {s->w, s->h};
  // As-decoded pictures stop here, so a fit or drawn size has no effect on them.
  if (layout_ != Layout::RgbaBytes || s->format->palette || SDL_HasColorKey(s)) return;
  Uint32 want = job.formats[SDL_ISPIXELFORMAT_ALPHA(s->format->format) ? 1 : 0];
  if (s->format->format != want) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, want, 0);
    if (!c) return;
    SDL_FreeSurface(s);
    job.surface = s = c;
  }
  if (job.fitW <= 0 || job.fitH <= 0 || (s->w <= job.fitW && s->h <= job.fitH)) return scaleToDrawn(job);
  // The tighter side decides: 2000 x 1000 into 500 x 400 gives k = min(0.25, 0.4) = 0.25, so 500 x
  // 250.
  double k = std::min(double(job.fitW) / s->w, double(job.fitH) / s->h);
  // Rounded up (a hair of rounding error aside), so that the fit is never below the ask.
  int w = std::max(1, int(std::ceil(s->w * k - 1e-6))), h = std::max(1, int(std::ceil(s->h * k - 1e-6)));
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
  if (!small) return;
  if (SDL_SoftStretchLinear(s, nullptr, small, nullptr) != 0) {
    SDL_FreeSurface(small);
    return scaleToDrawn(job);  // the full size serves as well
  }
  SDL_FreeSurface(s);
  job.surface = small;
  scaleToDrawn(job);
}

void PictureLoader::request(const SpriteRef& sprite, int fitW, int fitH, int drawW, int drawH) {
  if (!sprite || sprite->missing) return;
  std::lock_guard lock(mu_);
  // The first request's sizes stand until the picture is taken or discarded.
  if (jobs_.count(sprite.get())) return;
  auto job = std::make_shared<Job>();
  job->file = sprite->file;
  job->pixels = sprite->pixels;
  job->fitW = fitW;
  job->fitH = fitH;
  job->drawW = drawW;
  job->drawH = drawH;
  // Copied under the lock, so a later setFormats() does not change a job already queued or being
  // decoded.
  job->formats[0] = formats_[0], job->formats[1] = formats_[1];
  jobs_[sprite.get()] = job;
  queue_.push_back(job);
  // A waiting worker is woken before a new thread is started. At the limit with none waiting, the
  // job stays queued until a worker comes back for it.
  if (idle_ > 0) {
    workCv_.notify_one();
  } else if (threads_.size() < maxThreads_) {
    threads_.emplace_back([this] { work(); });
  }
}

void PictureLoader::work() {
  std::unique_lock lock(mu_);
  for (;;) {
    // Checked again after each wake-up, which may be spurious or find the job gone to another
    // thread. Stopping ends the wait even while paused.
    while ((queue_.empty() || paused_) && !stopping_) {
      ++idle_;
      workCv_.wait(lock);
      --idle_;
    }
    if (stopping_) {
      lock.unlock();
      SDL_TLSCleanup();  // SDL frees its per-thread data (the error text) only for its own threads
      return;
    }
    auto job = queue_.front();
    queue_.pop_front();
    lock.unlock();
    decode(*job);
    lock.lock();
    job->done = true;
    // Setting done and reading abandoned under one lock means that either discard() or this worker
    // frees the surfaces, not both.
    if (job->abandoned) free(*job);
    doneCv_.notify_all();
  }
}

SDL_Surface* PictureLoader::take(const SpriteRef& sprite, std::string& error, Size* fullSize, SDL_Surface** drawn) {
  if (drawn) *drawn = nullptr;
  std::shared_ptr<Job> job;
  Job here;  // decoded on this thread: never requested, or still queued (as it was asked for)
  here.file = sprite->file;
  here.pixels = sprite->pixels;
  {
    std::unique_lock lock(mu_);
    here.formats[0] = formats_[0], here.formats[1] = formats_[1];
    auto it = jobs_.find(sprite.get());
    if (it != jobs_.end()) {
      job = it->second;
      // Out of the map, the job can no longer be reached by discard(); the shared pointer keeps it
      // alive here.
      jobs_.erase(it);
      // Still queued: decode it here rather than wait behind the others.
      auto q = std::find(queue_.begin(), queue_.end(), job);
      if (q != queue_.end()) {
        queue_.erase(q);
        // The sizes carry over only if the job is for this same picture, since a new sprite can
        // have a freed one's address.
        if (job->file == here.file && job->pixels == here.pixels) {
          here.fitW = job->fitW, here.fitH = job->fitH;
          here.drawW = job->drawW, here.drawH = job->drawH;
          here.formats[0] = job->formats[0], here.formats[1] = job->formats[1];
        }
        job.reset();
      } else {
        // A worker has it: the wait releases the lock, which the worker needs to set done.
        doneCv_.wait(lock, [&] { return job->done; });
      }
    }
  }
  if (job && (job->file != sprite->file || job->pixels != sprite->pixels)) {
    // A freed sprite's address came back for another picture.
    free(*job);
    job.reset();
  }
  Job& got = job ? *job : here;
  if (!job) decode(here);
  error = got.error;
  if (fullSize) *fullSize = got.full;
  // Job has no destructor that frees surfaces, so a copy the caller did not ask for is freed here.
  if (drawn) *drawn = std::exchange(got.drawn, nullptr);
  else if (got.drawn) SDL_FreeSurface(got.drawn), got.drawn = nullptr;
  return got.surface;
}

// A queued job has no surfaces yet and is just dropped, a finished one is freed here, and one
// being decoded is marked for its worker to free.
void PictureLoader::discard() {
  std::lock_guard lock(mu_);
  for (auto& [_, job] : jobs_) {
    auto q = std::find(queue_.begin(), queue_.end(), job);
    if (q != queue_.end()) {
      queue_.erase(q);
    } else if (job->done) {
      free(*job);
    } else {
      job->abandoned = true;
    }
  }
  jobs_.clear();
}

void PictureLoader::setMaxThreads(unsigned maxThreads) {
  unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  std::lock_guard lock(mu_);
  // By default one hardware thread is left free, within 1 to 8: 4 give 3 workers, 16 give 8, and 1
  // or an unknown count gives 1.
  maxThreads_ = maxThreads ? maxThreads : std::clamp(hw - 1, 1u, 8u);
}

void PictureLoader::pause(bool paused) {
  {
    std::lock_guard lock(mu_);
    paused_ = paused;
  }
  // Resuming needs every waiting worker woken; when pausing, they check the flag and wait again.
  workCv_.notify_all();
}

void PictureLoader::setFormats(Uint32 opaque, Uint32 alpha) {
  std::lock_guard lock(mu_);
  formats_[0] = opaque ? opaque : Uint32(SDL_PIXELFORMAT_XBGR8888);
  formats_[1] = alpha ? alpha : Uint32(SDL_PIXELFORMAT_ABGR8888);
}

bool PictureLoader::ready(const SpriteRef& sprite) const {
  std::lock_guard lock(mu_);
  auto it = jobs_.find(sprite.get());
  return it != jobs_.end() && it->second->done;
}

size_t PictureLoader::pending() const {
  std::lock_guard lock(mu_);
  return jobs_.size();
}

}  // namespace pf
