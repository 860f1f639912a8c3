#pragma once
// Where the game reaches the platform's kits, and where tests and the
// scenario runner reach the fakes behind them to set how they behave.
//
// Nothing real is reached: every kit is an in-process fake. The kits are
// process-wide; use them from the main thread. resetFakes() puts them back
// as a fresh program has them (the test harness calls it for every test).

#include "engine/kits/FakeAdvertising.h"
#include "engine/kits/FakeAnalytics.h"
#include "engine/kits/FakeAttribution.h"
#include "engine/kits/FakeConsent.h"
#include "engine/kits/FakeRemoteConfig.h"
#include "engine/kits/FakeWeb.h"

namespace eng::kits {

struct Fakes {
  FakeAdvertising ads;
  FakeConsent consent;
  FakeAnalytics analytics;
  FakeRemoteConfig remoteConfig;
  FakeAttribution attribution;
  FakeWeb web;
};

/// The fakes, for tests and the scenario runner.
Fakes& fakes();
/// Every fake back to how a fresh program has it (what a test or scenario
/// set, what happened, adverts on screen and listeners), and the kit task
/// queue emptied. The fakes keep their addresses.
void resetFakes();

// The kits, for the game.
Advertising& advertising();
Consent& consent();
Analytics& analytics();
RemoteConfig& remoteConfig();
Attribution& attribution();
Web& web();

}  // namespace eng::kits
