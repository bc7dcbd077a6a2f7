#pragma once

#include "model/elements/element_choice_exercise.h"

class TiXmlElement;

// A choice question, which is the same in both dialects.

namespace ztcparser {

void SerializeChoiceQuestion(const ztc::ElementChoiceExercise& question, TiXmlElement& xml);
void DeserializeChoiceQuestion(const TiXmlElement& xml, ztc::ElementChoiceExercise& question);

/// An option's type is not stored: it follows from the children that the option has.
void SerializeChoiceOption(const ztc::ChoiceOption& option, TiXmlElement& xml);
void DeserializeChoiceOption(const TiXmlElement& xml, ztc::ChoiceOption& option);

} // namespace ztcparser
