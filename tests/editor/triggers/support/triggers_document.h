#pragma once

#include "editor/document/courseware/courseware.h"

#include <QString>

#include <memory>

namespace ztc {
class TriggerCase;
} // namespace ztc

/// The small courseware that the trigger editors are tried on. Its ids are fixed:
///
///     story 1: page 11 ("Start") with the base layer 201 and the layer 202 ("Quiz"); pages 12 and 13
///     layer 201: rectangle 101 ("Box") with a click trigger 901 of two cases: "first" plays its effect 401 and
///                sets "score", "second" shows layer 202; text 102 ("Caption") without triggers; group 104
///                whose member rectangle 105 ("Member") has a click trigger 905; dynamic panel 106 ("Panel", showing
///                page 31) with a click trigger 906 that plays the narration
///     layer 202: rectangle 103 ("Answer") with a hover trigger 903 of one case that goes to the next page, and
///                a layer-shown trigger 904 of the layer itself
///     page 11: a page-enter trigger 902 of one case that pauses the narration
///     variables: "score" (number, id 1), "name" (text, id 2)
///
/// The first page is current, and the document counts as unmodified once made.
namespace triggers_test {

constexpr int kPage = 11;
constexpr int kBaseLayer = 201;
constexpr int kQuizLayer = 202;
constexpr int kBox = 101;
constexpr int kCaption = 102;
constexpr int kAnswer = 103;
constexpr int kGroup = 104;
constexpr int kGroupMember = 105;
constexpr int kPanel = 106;
constexpr int kPanelPage = 31;
constexpr int kPanelTrigger = 906;
constexpr int kBoxEffect = 401;
constexpr int kBoxTrigger = 901;
constexpr int kPageTrigger = 902;
constexpr int kAnswerTrigger = 903;
constexpr int kLayerTrigger = 904;
constexpr int kMemberTrigger = 905;
constexpr int kScore = 1;
constexpr int kName = 2;

std::unique_ptr<Courseware> triggersDocument();

/// The courseware as the editor saves it.
QString savedXml(const Courseware& courseware);

} // namespace triggers_test
