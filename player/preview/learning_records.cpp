// A preview shows the courseware as a new learner would meet it, so it keeps no records.

#include "player/view/records/learning_records.h"

#include "player/core/runtime/courseware.h"

namespace ztcp {

bool LearningRecords::load(const QString& userId, Courseware& courseware)
{
    clear();
    m_userId = userId;
    m_coursewareId = courseware.id();
    return false;
}

void LearningRecords::save(const Courseware&) {}

} // namespace ztcp
