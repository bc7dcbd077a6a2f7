#include "base/crypt/rc4.h"

#include <numeric>
#include <utility>

namespace ztcb::rc4 {

void init(unsigned char* state, const unsigned char* key, int keyLen)
{
    std::iota(state, state + kStateSize, 0);
    for (int i = 0, j = 0; i < kStateSize; ++i) {
        j = (j + state[i] + key[i % keyLen]) % kStateSize;
        std::swap(state[i], state[j]);
    }
}

void encrypt(unsigned char* state, unsigned char* data, int len)
{
    unsigned i = 0;
    unsigned j = 0;
    for (int n = 0; n < len; ++n) {
        i = (i + 1) % kStateSize;
        j = (j + state[i]) % kStateSize;
        std::swap(state[i], state[j]);
        data[n] ^= state[(state[i] + state[j]) % kStateSize];
    }
}

} // namespace ztcb::rc4
