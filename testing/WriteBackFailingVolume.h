#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "testing/TempDirectory.h"

// An ext4 file system on a loop device whose backing file lies on a tmpfs far smaller than
// the file system: writes into it succeed at first and fail only when the kernel writes
// them back. Needs root, loop devices and mounting; Problem() says what failed otherwise.
class WriteBackFailingVolume {
 public:
  WriteBackFailingVolume() {
    std::filesystem::create_directories(dir_ / "backing");
    std::filesystem::create_directories(Path());
    const std::string backing = dir_.Path().string() + "/backing";
    const std::string device = dir_.Path().string() + "/device";
    problem_ = Step("mount -t tmpfs -o size=8m goibako-test " + backing, "mount a tmpfs");
    mountedBacking_ = problem_.empty();
    if (problem_.empty()) {
      problem_ = Step("truncate -s 64M " + backing + "/image && losetup -f --show " + backing +
                          "/image >" + device,
                      "attach a loop device");
    }
    if (problem_.empty()) {
      device_ = ReadBytes(device);
      while (!device_.empty() && device_.back() == '\n') device_.pop_back();
      problem_ = Step("mkfs.ext4 -q -F -O ^has_journal -E nodiscard " + device_ + " && mount " +
                          device_ + " " + Path().string(),
                      "make and mount an ext4 file system on " + device_);
    }
    mountedVolume_ = problem_.empty();
  }

  ~WriteBackFailingVolume() {
    if (mountedVolume_) Step("umount " + Path().string(), "");
    if (!device_.empty()) Step("losetup -d " + device_, "");
    if (mountedBacking_) Step("umount " + dir_.Path().string() + "/backing", "");
  }

  WriteBackFailingVolume(const WriteBackFailingVolume&) = delete;
  WriteBackFailingVolume& operator=(const WriteBackFailingVolume&) = delete;

  // Empty when the volume is ready.
  const std::string& Problem() const { return problem_; }
  std::filesystem::path Path() const { return dir_ / "volume"; }

 private:
  static std::string Step(const std::string& command, const std::string& what) {
    if (std::system(("(" + command + ") >/dev/null 2>&1").c_str()) == 0) return "";
    return "could not " + what + " (needs root, loop devices and mount): " + command;
  }

  TempDirectory dir_;
  std::string device_;
  std::string problem_;
  bool mountedBacking_ = false;
  bool mountedVolume_ = false;
};
