#include "media_engine/ztav/movie_engine/playback/source_holder.h"

#include "media_engine/ztav/movie_engine/file/m3u8_info.h"

#include <random>
#include <string_view>

namespace ztav {

int SourceHolder::SetSource(const char* text)
{
    if (!text)
        return -1;
    const CriticalSectionScope lock(m_lock);
    m_scrambled = IsPlaylistText(text);
    m_bytes = m_scrambled ? "" : text;
    if (m_scrambled) {
        std::minstd_rand random(std::random_device{}());
        std::uniform_int_distribution<int> letter('a', 'z');
        for (const char character : std::string_view(text))
            m_bytes += {character, static_cast<char>(letter(random))};
    }
    return 0;
}

std::string SourceHolder::GetSource() const
{
    const CriticalSectionScope lock(m_lock);
    if (!m_scrambled)
        return m_bytes;
    std::string text;
    for (std::size_t i = 0; i < m_bytes.size(); i += 2)
        text += m_bytes[i];
    return text;
}

} // namespace ztav
