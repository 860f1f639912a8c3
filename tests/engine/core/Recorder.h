#pragma once
// A behaviour that writes each lifecycle call it receives to a shared list,
// so tests can compare the exact order of calls.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng::test {

struct CallLog {
  std::vector<std::string> calls;
  void add(const std::string& who, const char* what) { calls.push_back(who + "." + what); }
  bool has(const std::string& entry) const {
    for (const auto& c : calls)
      if (c == entry) return true;
    return false;
  }
  int count(const std::string& entry) const {
    int n = 0;
    for (const auto& c : calls) n += c == entry;
    return n;
  }
};

class Recorder : public Behaviour {
 public:
  CallLog* log = nullptr;
  std::string label;
  int updates = 0;

  Recorder(CallLog& l, std::string name) : log(&l), label(std::move(name)) {}
  void awake() override { log->add(label, "awake"); }
  void onEnable() override { log->add(label, "onEnable"); }
  void start() override { log->add(label, "start"); }
  void fixedUpdate() override { log->add(label, "fixedUpdate"); }
  void update() override {
    ++updates;
    log->add(label, "update");
  }
  void lateUpdate() override { log->add(label, "lateUpdate"); }
  void onDisable() override { log->add(label, "onDisable"); }
  void onDestroy() override { log->add(label, "onDestroy"); }
};

}  // namespace eng::test
