#include "player/view/records/learning_records.h"

namespace ztcp {

void LearningRecords::clear()
{
    record.clear();
    learnedPageCount = 0;
    playDuration = studyDuration = reportPlayDuration = reportStudyDuration = 0;
    m_arrivedSummaryPage = false;
}

} // namespace ztcp
