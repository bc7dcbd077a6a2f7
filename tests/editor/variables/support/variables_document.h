#pragma once

#include "editor/document/courseware/courseware.h"

#include <memory>

class Page;

/// The courseware that the variable, expression and state editors are tried on:
///
///     story 1: page 11 with the base layer 201 and the layer 202 ("Quiz"); page 12 with its base layer only
///     layer 201: rectangle 101, text 102 ("Caption"), a group 110 whose member is the text 111 ("Inner"),
///                radio button 105
///     layer 202: digits-only input 103, free input 104, dynamic panel 106 with the panels "one" and "two", oral
///                item 107
///     variables: "score" (number, 1), "name" (text, 2), "done" (bool, 3), "level" (number, 4)
namespace variables_test {

constexpr int kPage = 11;
constexpr int kBarePage = 12;
constexpr int kBaseLayer = 201;
constexpr int kQuizLayer = 202;
constexpr int kBox = 101;
constexpr int kCaption = 102;
constexpr int kDigits = 103;
constexpr int kFreeInput = 104;
constexpr int kRadio = 105;
constexpr int kPanel = 106;
constexpr int kOral = 107;
constexpr int kGroup = 110;
constexpr int kInner = 111;
constexpr int kScore = 1;
constexpr int kName = 2;
constexpr int kDone = 3;
constexpr int kLevel = 4;

std::unique_ptr<Courseware> variablesDocument();

} // namespace variables_test
