// QA control of the local ads service:
//   ads complete-loads | fail-loads | close | finish
//   ads fill banner|interstitial|video <rate 0..1>
// A finished video's reward is raised on the service's worker thread, as in
// play; a headless run waits for it before the next frame.

#include <chrono>

#include "packages/ads/AdsService.hpp"
#include "platform/core/Engine.hpp"
#include "qa/Runner.hpp"
#include "qa/ScriptCommands.hpp"
#include "qa/ScriptPlayer.hpp"

namespace boleia {

namespace {

// Looks the service up again for each command. scriptFail does not come back, so the dereference
// below is reached only with a service in hand.
ads::AdsService& service(ScriptPlayer& p) {
  auto* s = p.engine().services().get<ads::AdsService>();
  if (!s) scriptFail("the game has no ads service");
  return *s;
}

}  // namespace

BOLEIA_SCRIPT_COMMANDS(Ads) {
  table.add({"ads",
             "ads complete-loads|fail-loads|close|finish|fill <banner|interstitial|video> <rate>   ads "
             "control for QA",
             [](ScriptArgs& a, ScriptCommand& c) {
               // The action goes into `text`, the ad format into `path` and the rate into
               // `number`; the second lambda reads them back when the command runs.
               c.text = a.required("complete-loads, fail-loads, close, finish or fill");
               if (c.text == "fill") {
                 c.path = a.required("banner, interstitial or video");
                 if (c.path != "banner" && c.path != "interstitial" && c.path != "video")
                   throw ScriptError("expected banner, interstitial or video, found '" + c.path + "'");
                 c.number = a.number("a fill rate");
                 // Both ends count as rates: 0 and 1 pass, 1.5 is refused.
                 if (c.number < 0 || c.number > 1) throw ScriptError("expected a fill rate from 0 to 1");
               } else if (c.text != "complete-loads" && c.text != "fail-loads" && c.text != "close" &&
                          c.text != "finish") {
                 throw ScriptError("expected complete-loads, fail-loads, close, finish or fill, found '" +
                                   c.text + "'");
               }
               a.end();
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               ads::AdsService& s = service(p);
               if (c.text == "complete-loads") {
                 s.completePendingLoads();
               } else if (c.text == "fail-loads") {
                 s.failPendingLoads();
               } else if (c.text == "fill") {
                 // The parser lets three format words through, so the last arm can take video
                 // without testing for it.
                 s.setFillRate(c.path == "banner"         ? ads::AdFormat::Banner
                               : c.path == "interstitial" ? ads::AdFormat::Interstitial
                                                          : ads::AdFormat::RewardedVideo,
                               c.number);
               } else if (!(c.text == "close" ? s.closeNow() : s.finishNow())) {
                 // With no ad on show this is a warning and no failure, so the script goes on to
                 // its next command.
                 p.warn("ads " + c.text + ": no ad is on show");
               }
               // Tests just the action and the headless option, so the wait also follows a finish
               // that found no ad. It is bounded at five seconds, so a delivery that does not come
               // cannot hold the script for good.
               if (c.text == "finish" && p.runner().options().headless)
                 s.waitForDeliveries(std::chrono::seconds(5));
             }});
}

}  // namespace boleia
