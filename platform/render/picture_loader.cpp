#include "platform/render/picture_loader.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace pf {

PictureLoader::PictureLoader(unsigned maxThreads, Layout layout) : layout_(layout) {
  setMaxThreads(maxThreads);
  // Loads the PNG codec now: its lazy first load is not safe from several threads.
  IMG_Init(IMG_INIT_PNG);
}

PictureLoader::~PictureLoader() {
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
    queue_.clear();
  }
  workCv_.notify_all();
  for (auto& t : threads_) t.join();
  for (auto& [_, job] : jobs_)
    if (job->surface) SDL_FreeSurface(job->surface);
}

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
    return;
  }
  job.surface = IMG_Load(job.file.string().c_str());
  if (!job.surface) {
    job.error = SDL_GetError();  // SDL keeps the error per thread
    return;
  }
  // Palettes and colour keys are left to the renderer, which turns the key into alpha.
  SDL_Surface* s = job.surface;
  if (layout_ != Layout::RgbaBytes || s->format->palette || SDL_HasColorKey(s)) return;
  Uint32 want = SDL_ISPIXELFORMAT_ALPHA(s->format->format) ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_XBGR8888;
  if (s->format->format == want) return;
  if (SDL_Surface* c = SDL_ConvertSurfaceFormat(s, want, 0)) {
    SDL_FreeSurface(s);
    job.surface = c;
  }
}

void PictureLoader::request(const SpriteRef& sprite) {
  if (!sprite || sprite->missing) return;
  std::lock_guard lock(mu_);
  if (jobs_.count(sprite.get())) return;
  auto job = std::make_shared<Job>();
  job->file = sprite->file;
  job->pixels = sprite->pixels;
  jobs_[sprite.get()] = job;
  queue_.push_back(job);
  if (idle_ > 0) {
    workCv_.notify_one();
  } else if (threads_.size() < maxThreads_) {
    threads_.emplace_back([this] { work(); });
  }
}

void PictureLoader::work() {
  std::unique_lock lock(mu_);
  for (;;) {
    while (queue_.empty() && !stopping_) {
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
    if (job->abandoned && job->surface) SDL_FreeSurface(job->surface), job->surface = nullptr;
    doneCv_.notify_all();
  }
}

SDL_Surface* PictureLoader::take(const SpriteRef& sprite, std::string& error) {
  std::shared_ptr<Job> job;
  {
    std::unique_lock lock(mu_);
    auto it = jobs_.find(sprite.get());
    if (it != jobs_.end()) {
      job = it->second;
      jobs_.erase(it);
      // Still queued: decode it here rather than wait behind the others.
      auto q = std::find(queue_.begin(), queue_.end(), job);
      if (q != queue_.end()) {
        queue_.erase(q);
        job.reset();
      } else {
        doneCv_.wait(lock, [&] { return job->done; });
      }
    }
  }
  if (job && (job->file != sprite->file || job->pixels != sprite->pixels)) {
    // A freed sprite's address came back for another picture.
    if (job->surface) SDL_FreeSurface(job->surface);
    job.reset();
  }
  if (!job) {
    Job j;
    j.file = sprite->file;
    j.pixels = sprite->pixels;
    decode(j);
    error = j.error;
    return j.surface;
  }
  error = job->error;
  return job->surface;
}

void PictureLoader::discard() {
  std::lock_guard lock(mu_);
  for (auto& [_, job] : jobs_) {
    auto q = std::find(queue_.begin(), queue_.end(), job);
    if (q != queue_.end()) {
      queue_.erase(q);
    } else if (job->done) {
      if (job->surface) SDL_FreeSurface(job->surface);
    } else {
      job->abandoned = true;
    }
  }
  jobs_.clear();
}

void PictureLoader::setMaxThreads(unsigned maxThreads) {
  unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  std::lock_guard lock(mu_);
  maxThreads_ = maxThreads ? maxThreads : std::clamp(hw - 1, 1u, 8u);
}

size_t PictureLoader::pending() const {
  std::lock_guard lock(mu_);
  return jobs_.size();
}

}  // namespace pf
