#pragma once

#include "editor/document/courseware/courseware.h"

#include <memory>

class Layer;

/// The courseware that the action editors are tried on. Its ids are fixed:
///
///     story 1: pages 11 ("Start", current), 12, 13 and 14; story 2 ("Second"): page 21
///     page 11, layer 201 (base): rectangle 101 with the triggerable effect 401 ("Fade") and the timed effect 402
///                                ("Timed"); text 102; group 104 with the text member 105; rectangle 108 with the
///                                states "normal" (id 601) and "hover" (602)
///     page 11, layer 202 ("Quiz"): audio 103; dynamic panel 106 with the panels "one" (page 31) and "two"; digits-only
///                                input 107; oral item 109
///     variables: "score" (number, 1), "name" (text, 2), "done" (bool, 3), "level" (number, 4)
namespace actions_test {

constexpr int kPage = 11;
constexpr int kNextPage = 12;
constexpr int kBaseLayer = 201;
constexpr int kQuizLayer = 202;
constexpr int kBox = 101;
constexpr int kCaption = 102;
constexpr int kAudio = 103;
constexpr int kGroup = 104;
constexpr int kMember = 105;
constexpr int kPanel = 106;
constexpr int kPanelPage = 31;
constexpr int kDigits = 107;
constexpr int kStated = 108;
constexpr int kOral = 109;
constexpr int kFade = 401;
constexpr int kTimed = 402;
constexpr int kHover = 602;
constexpr int kScore = 1;
constexpr int kName = 2;
constexpr int kDone = 3;
constexpr int kLevel = 4;

std::unique_ptr<Courseware> actionsDocument();
Layer& layerOf(Courseware& courseware, int layerId = kBaseLayer);

} // namespace actions_test
