// Registration of the send codec and of the payload types that go with it.

#include "media_engine/ztav/modules/audio_coding/acm_codec_base.h"
#include "media_engine/ztav/modules/audio_coding/acm_codec_db.h"
#include "media_engine/ztav/modules/audio_coding/acm_impl.h"

namespace ztav {
namespace {

const char* RoleName(bool primary)
{
    return primary ? "primary" : "secondary";
}

// Gives the position of a comfort noise rate in m_cngPayloadTypes. Other rates, such as 44100,
// give -1, which must be caught before the value is used as an index.
int CngSlot(int rateHz)
{
    switch (rateHz) {
    case 8000:
        return 0;
    case 16000:
        return 1;
    case 32000:
        return 2;
    case 48000:
        return 3;
    default:
        return -1;
    }
}

} // namespace

// Returns the codec's own table index and passes back in `sharedIndex` the index of the wrapper
// instance it uses. The checks rest on the argument and ACMCodecDB alone, so callers run them
// before taking m_sendLock. `sharedIndex` stays -1 unless every check passes.
int AcmImpl::CheckSendCodec(const AudioCodecInfo& codec, Role role, int& sharedIndex) const
{
    const bool primary = role == Role::Primary;
    sharedIndex = -1;
    if (codec.channels != 1 && codec.channels != 2) {
        TraceError("Wrong number of channels (%d, only mono and stereo are supported) for %s encoder", codec.channels,
                   RoleName(primary));
        return -1;
    }
    int shared = -1;
    const int index = ACMCodecDB::ValidateCodec(codec, shared);
    if (index < 0) {
        TraceError("Invalid codec setting for the send codec.");
        return -1;
    }
    if (!ACMCodecDB::ValidPayloadType(codec.pltype)) {
        TraceError("Invalid payload-type %d for %s.", codec.pltype, codec.plname);
        return -1;
    }
    if (codec.NameIs("telephone-event")) {
        TraceError("telephone-event cannot be a send codec");
        return -1;
    }
    // Has to follow the index check, because the settings are looked up by that index.
    if (codec.channels > ACMCodecDB::Settings(index)->maxChannels) {
        TraceError("%d number of channels not supportedn for %s.", codec.channels, codec.plname);
        return -1;
    }
    if (!primary && codec.NameIs("RED")) {
        TraceError("RED cannot be secondary codec");
        return -1;
    }
    if (!primary && codec.NameIs("CN")) {
        TraceError("DTX cannot be secondary codec");
        return -1;
    }
    sharedIndex = shared;
    return index;
}

// Handles three kinds of request: RED and CN only record a payload type, a codec served by the
// current wrapper is adjusted in place, and anything else leads to a switch.
int32_t AcmImpl::RegisterSendCodec(const AudioCodecInfo& codec)
{
    int sharedIndex = -1;
    const int index = CheckSendCodec(codec, Role::Primary, sharedIndex);
    CriticalSectionScope lock(m_sendLock);
    if (index < 0) {
        // A rejected request leaves an already registered codec selected.
        if (!m_registered)
            m_currentIndex = -1;
        return -1;
    }
    // These are not encoders of their own, so the current codec and m_previousPayloadType stay
    // untouched.
    if (codec.NameIs("RED") || codec.NameIs("CN"))
        return RegisterPayloadType(codec);

    int sameShared = -1;
    // Testing m_registered first keeps an index of -1 out of the array. A different table index
    // still counts as the same codec if it shares the wrapper: with index 5 current on shared
    // index 4, a request for index 6 on shared index 4 is a settings change.
    const bool sameCodec = m_registered
                           && (ACMCodecDB::ValidateCodec(m_sendCodec, sameShared) == index
                               || m_sharedIndex[static_cast<size_t>(m_currentIndex)] == sharedIndex);
    // The two encoders must run at one sampling rate, so a secondary that no longer matches is
    // dropped along with its fragment records.
    if (m_secondaryEncoder && m_secondaryCodec.plfreq != codec.plfreq) {
        m_secondaryEncoder.reset();
        ResetFragmentation(0);
    }
    const int result =
        sameCodec ? ChangeSendCodecSettings(codec, index, sharedIndex) : SwitchSendCodec(codec, index, sharedIndex);
    if (result < 0)
        return -1;
    m_previousPayloadType = static_cast<uint8_t>(codec.pltype);
    return 0;
}

// RED has a single payload type, whereas CN has one per sampling rate: CN at 16000 Hz with type 98
// goes into slot 1. Registering again replaces the earlier value.
int AcmImpl::RegisterPayloadType(const AudioCodecInfo& codec)
{
    if (codec.NameIs("RED")) {
        if (!ACMCodecDB::ValidPayloadType(codec.pltype)) {
            TraceError("Invalid payload-type %d for %s.", codec.pltype, codec.plname);
            return -1;
        }
        m_redPayloadType = static_cast<uint8_t>(codec.pltype);
        return 0;
    }
    const int slot = CngSlot(codec.plfreq);
    if (slot < 0) {
        TraceError("RegisterSendCodec() failed, invalid frequency for CNG registration");
        return -1;
    }
    m_cngPayloadTypes[static_cast<size_t>(slot)] = static_cast<uint8_t>(codec.pltype);
    return 0;
}

// Compares the request with m_sendCodec and applies what differs. Each field is recorded after its
// step has succeeded, and m_currentIndex moves last.
int AcmImpl::ChangeSendCodecSettings(const AudioCodecInfo& codec, int index, int sharedIndex)
{
    if (index != sharedIndex) {
        // Makes the requested index lead to the wrapper already in use, so SendCodecWrapper finds
        // it once m_currentIndex changes.
        m_codecs[static_cast<size_t>(index)] = m_codecs[static_cast<size_t>(sharedIndex)];
        m_sharedIndex[static_cast<size_t>(index)] = sharedIndex;
    }
    if (codec.pltype != m_sendCodec.pltype && !ACMCodecDB::ValidPayloadType(codec.pltype)) {
        TraceError("Out of range payload type");
        return -1;
    }
    AcmCodecBase* wrapper = SendCodecWrapper();
    bool forceInit = false;
    if (codec.plfreq != m_sendCodec.plfreq) {
        m_firstRedFrame = true;
        forceInit = true;
    }
    // These settings need the encoder initialised anew. A change of bit rate alone skips this and
    // goes to SetBitRateSafe below, without a restart.
    if (forceInit || codec.pacsize != m_sendCodec.pacsize || codec.channels != m_sendCodec.channels) {
        AcmEncoderParams params{codec, m_dtxEnabled, m_vadEnabled, m_vadMode};
        if (wrapper->InitEncoderSafe(params, true) < 0) {
            TraceError("Could not change the codec packet-size.");
            return -1;
        }
        m_sendCodec.plfreq = codec.plfreq;
        m_sendCodec.pacsize = codec.pacsize;
        m_sendCodec.channels = codec.channels;
    }
    m_sendCodec.pltype = codec.pltype;
    if (codec.rate != m_sendCodec.rate) {
        int failed = 0;
        {
            // The scope ends before ApplyCodecFec, which takes the same wrapper lock itself.
            WriteLockScope codecLock(wrapper->Lock());
            failed = wrapper->SetBitRateSafe(codec.rate) < 0;
        }
        if (failed) {
            TraceError("Could not change the codec rate.");
            return -1;
        }
        m_sendCodec.rate = codec.rate;
    }
    // A codec whose packet size follows its rate (AWSC) may have changed it.
    AudioCodecInfo actual;
    if (wrapper->EncoderParamsSafe(actual) == 0)
        m_sendCodec.pacsize = actual.pacsize;
    if (ApplyCodecFec(wrapper) < 0)
        return -1;
    m_currentIndex = index;
    return 0;
}

// Brings the wrapper in line with m_codecFecEnabled. For a codec without in-band FEC it clears
// that flag and still succeeds, so FEC must be enabled again after a later move to a codec that
// has it.
int AcmImpl::ApplyCodecFec(AcmCodecBase* codec)
{
    if (!codec->HasInternalFec()) {
        m_codecFecEnabled = false;
        return 0;
    }
    WriteLockScope codecLock(codec->Lock());
    if (codec->SetFEC(m_codecFecEnabled) < 0) {
        TraceError("Cannot set codec FEC");
        return -1;
    }
    return 0;
}

// Makes another codec current. Its wrapper is created on first use and then kept, so switching
// back later finds the same object. The wrapper is initialised before m_currentIndex changes,
// which lets the earlier codec carry on if that fails.
int AcmImpl::SwitchSendCodec(const AudioCodecInfo& codec, int index, int sharedIndex)
{
    const size_t shared = static_cast<size_t>(sharedIndex);
    if (m_codecs[shared] == nullptr) {
        std::unique_ptr<AcmCodecBase> wrapper = ACMCodecDB::CreateCodecInstance(codec);
        if (!wrapper) {
            TraceError("ACMCodecDB::CreateCodecInstance() failed in CreateCodec()");
            TraceError("Cannot Create the codec");
            return -1;
        }
        wrapper->SetUniqueId(m_id);
        // The raw pointer has to be taken before the move, which leaves `wrapper` null.
        m_codecs[shared] = wrapper.get();
        m_ownedCodecs[shared] = std::move(wrapper);
        m_sharedIndex[shared] = sharedIndex;
    }
    if (index != sharedIndex) {
        // For index 7 with shared index 5, both entries now point to one wrapper, and
        // m_ownedCodecs[5] alone owns it.
        m_codecs[static_cast<size_t>(index)] = m_codecs[shared];
        m_sharedIndex[static_cast<size_t>(index)] = sharedIndex;
    }
    AcmCodecBase* wrapper = m_codecs[shared];
    AcmEncoderParams params{codec, m_dtxEnabled, m_vadEnabled, m_vadMode};
    if (wrapper->InitEncoderSafe(params, true) < 0) {
        if (m_registered) {
            TraceError("Cannot Initialize the encoder, continue encoding with the previously registered codec");
        } else {
            m_currentIndex = -1;
            TraceError("Cannot Initialize the encoder No Encoder is registered");
        }
        return -1;
    }
    // The encoder may have forced VAD on for DTX, or switched both off.
    bool dtx = m_dtxEnabled;
    bool vad = m_vadEnabled;
    int mode = m_vadMode;
    wrapper->SetVADSafe(dtx, vad, mode);
    m_dtxEnabled = dtx;
    m_vadEnabled = vad;
    m_vadMode = mode;
    if (m_registered) {
        m_firstRedFrame = true;
        if (ApplyCodecFec(wrapper) < 0)
            return -1;
    } else if (!wrapper->HasInternalFec()) {
        m_codecFecEnabled = false;
    }
    m_currentIndex = index;
    m_registered = true;
    // Copied whole first; the packet size is then replaced by the one the encoder really uses, if
    // it can report it.
    m_sendCodec = codec;
    AudioCodecInfo actual;
    if (wrapper->EncoderParamsSafe(actual) == 0)
        m_sendCodec.pacsize = actual.pacsize;
    return 0;
}

// Builds a separate encoder that stays out of the shared codec tables, so it has its own state
// even when it is the same codec as the primary. It needs a registered primary with the same
// sampling rate.
int32_t AcmImpl::AddSecondaryCodec(const AudioCodecInfo& codec)
{
    int sharedIndex = -1;
    if (CheckSendCodec(codec, Role::Secondary, sharedIndex) < 0)
        return -1;
    CriticalSectionScope lock(m_sendLock);
    if (!m_registered || codec.plfreq != m_sendCodec.plfreq)
        return -1;
    std::unique_ptr<AcmCodecBase> encoder = ACMCodecDB::CreateCodecInstance(codec);
    if (!encoder) {
        TraceError("ACMCodecDB::CreateCodecInstance() failed in CreateCodec()");
        return -1;
    }
    encoder->SetUniqueId(m_id);
    if (encoder->InitEncoderSafe(AcmEncoderParams{codec, false, false, 0}, true) < 0)
        return -1;
    // Replaces an earlier secondary, which stays in place until the new encoder has been
    // initialised.
    m_secondaryEncoder = std::move(encoder);
    m_secondaryCodec = codec;
    // Turns DTX and VAD off on the module as well, to match the secondary encoder, which was
    // initialised without them.
    SetVAD(false, false, 0);
    // Old redundancy data and fragment records are cleared, so they do not mix with packets built
    // from two encoders.
    m_redBuffer.fill(0);
    ResetFragmentation(0);
    return 0;
}

} // namespace ztav
