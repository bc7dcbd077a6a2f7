/*
 * Looks up slices by name, by resource or by time on the joined track; names and ids must match
 * exactly.
 */
#include "editor/document/resources/media_resource_manager_wrapper.h"

#include "editor/document/latin1.h"

bool MediaResourceManagerWrapper::containsName(const QString& name) const
{
    return m_model->Find([name = name.toStdString()](const ztc::MediaResource& slice) { return slice.name == name; });
}

int MediaResourceManagerWrapper::resourceIndexAt(const QString& resourceId) const
{
    return m_model->FindIndex([id = toLatin1(resourceId)](const ztc::MediaResource& slice) { return slice.res == id; });
}

// With slices of 1000 and 2000, times 0 to 1000 give 1 and later ones -1, as the last slice has no
// successor. A negative time gives 0.
int MediaResourceManagerWrapper::nextResourceIndexAt(qint64 time) const
{
    qint64 position = 0;
    for (int index = 0; index < count(); ++index) {
        const qint64 end = position + m_model->GetAt(index)->GetDuration();
        if (end >= time) {
            const int next = time < position ? index : index + 1;
            return next < count() ? next : -1;
        }
        position = end;
    }
    return -1;
}
