/*
 * Records each polled HTTP transfer result into the demo stream and, during playback, hands back
 * the recorded result in place of the network. A result is replayed only when the next stream
 * event is due now, is a long-form HTTP result and names the same transfer.
 */
#include "framework/demo/DemoHttpSync.h"

#include "framework/app/VexaAppBase.h"
#include "framework/demo/Demo.h"
#include "framework/demo/DemoEvents.h"

namespace Vexa {

DemoHttpSync::~DemoHttpSync() { HTTPTransfer::ClearSync(this); }

bool DemoHttpSync::ReplacesNetwork() const { return mDemo->mPlaying && mDemo->UseRecordedResults(); }

void DemoHttpSync::SyncResult(int transferId, int& state, std::string& content) {
    DemoStream& stream = mDemo->mStream;
    const int now = mDemo->mApp->mUpdateCount;
    if (mDemo->mRecording) {
        stream.WriteHeader(now, false, DEMO_HTTP_RESULT);
        stream.Data().WriteLong(transferId);
        stream.Data().WriteByte(static_cast<uint8_t>(state));
        // While a transfer is in progress only its state counts, so no content is stored.
        stream.Data().WriteString(state == HTTPTransfer::kInProgress ? std::string() : content);
        return;
    }
    if (!ReplacesNetwork()) return;
    if (!stream.PeekHeader() || !stream.IsDue(now) || stream.PendingShort() ||
        stream.PendingCode() != DEMO_HTTP_RESULT)
        return;
    // The result of another transfer stays where it is for that transfer to take.
    Buffer& in = stream.Data();
    // The read position is kept, so a mismatched transfer id can be put back unread.
    const size_t payload = in.GetReadBitPos();
    if (in.ReadLong() != transferId) {
        in.SetReadBitPos(payload);
        return;
    }
    // The event is consumed only after its id has matched, and then the state and content are read
    // from it.
    stream.Consume();
    state = in.ReadByte();
    content = in.ReadString();
}

} // namespace Vexa
