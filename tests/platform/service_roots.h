// Fixtures of the service tests: resource and cache folders in a temporary place, and
// (Links) a link launcher that records what reaches it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/links.h"
#include "platform/services/paths.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

// Resource and cache folders in a temporary place, with a folder beside them
// that nothing may reach.
class Roots : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = pf::paths();
    pf::DataPaths p;
    p.dataDir = tmp.path() / "data";
    p.cacheDir = p.dataDir / "cache";
    p.resourceRoot = tmp.path() / "res";
    std::filesystem::create_directories(p.cacheDir);
    std::filesystem::create_directories(p.resourceRoot / "__UI/Puzzles/Animals");
    writeText(p.resourceRoot / "__UI/Puzzles/Animals/1.png", "piece");
    writeText(p.resourceRoot / "privacy.html", "<p>privacy</p>");
    writeText(tmp.path() / "outside/secret.txt", "secret");
    // Same name prefix as the root: a string-prefix check would let it through.
    writeText(tmp.path() / "res-evil/secret.txt", "secret");
    pf::setPaths(p);
    res = p.resourceRoot;
    cache = p.cacheDir;
  }
  void TearDown() override { pf::setPaths(saved_); }

  TempDir tmp;
  std::filesystem::path res, cache;

 private:
  pf::DataPaths saved_;
};

class Links : public Roots {
 protected:
  void SetUp() override {
    Roots::SetUp();
    previous_ = pf::setLinkLauncher([this](const std::string& url) {
      launched.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    pf::setLinkLauncher(std::move(previous_));
    Roots::TearDown();
  }
  std::vector<std::string> launched;

 private:
  pf::LinkLauncher previous_;
};
