/*
 * Records and replays the answers of machine-dependent operations, so playback sees what the
 * recording machine saw: registry reads and writes, file reads, HTTP results and caller-supplied
 * sync buffers. Each Record method writes a long-form header at the current update count, followed
 * by its payload. Each Replay method takes the event through TakeLong only when it is due now with
 * the expected code; otherwise it consumes nothing and returns false. Variable data travels as a
 * 32-bit length followed by the bytes.
 */
#include "framework/demo/DemoSync.h"

#include "framework/app/VexaAppBase.h"
#include "framework/demo/Demo.h"
#include "framework/demo/DemoEvents.h"
#include "framework/platform/Paths.h"

namespace Vexa {
namespace {

void WriteBlock(Buffer& out, const std::vector<uint8_t>& data) {
    out.WriteLong(static_cast<int32_t>(data.size()));
    out.WriteBytes(data.data(), data.size());
}

std::vector<uint8_t> ReadBlock(Buffer& in) {
    // ReadBytes never takes more than the stream holds, whatever length is claimed.
    return in.ReadBytes(static_cast<uint32_t>(in.ReadLong()));
}

} // namespace

void Demo::RecordRegistryRead(bool found, int type, const std::vector<uint8_t>& data) {
    if (!mRecording) return;
    mStream.WriteHeader(mApp->mUpdateCount, false, DEMO_REGISTRY_READ);
    mStream.Data().WriteNumBits(found ? 1 : 0, 1);
    // A miss stores only the found bit, and SkipPayload reads the same shape.
    if (!found) return;
    mStream.Data().WriteLong(type);
    WriteBlock(mStream.Data(), data);
}

bool Demo::ReplayRegistryRead(int& type, std::vector<uint8_t>& data) {
    if (!mStream.TakeLong(DEMO_REGISTRY_READ, mApp->mUpdateCount)) return false;
    Buffer& in = mStream.Data();
    // A recorded miss also returns false, with type and data left as they were.
    if (in.ReadNumBits(1, false) == 0) return false;
    type = in.ReadLong();
    data = ReadBlock(in);
    return true;
}

void Demo::RecordRegistryWrite(bool success) {
    if (!mRecording) return;
    mStream.WriteHeader(mApp->mUpdateCount, false, DEMO_REGISTRY_WRITE);
    mStream.Data().WriteNumBits(success ? 1 : 0, 1);
}

bool Demo::ReplayRegistryWrite() {
    return mStream.TakeLong(DEMO_REGISTRY_WRITE, mApp->mUpdateCount) && mStream.Data().ReadNumBits(1, false) != 0;
}

void Demo::RecordFileRead(bool found, const std::vector<uint8_t>& data) {
    if (!mRecording) return;
    mStream.WriteHeader(mApp->mUpdateCount, false, DEMO_FILE_READ);
    mStream.Data().WriteNumBits(found ? 1 : 0, 1);
    if (found) WriteBlock(mStream.Data(), data);
}

bool Demo::ReplayFileRead(std::vector<uint8_t>& data) {
    if (!mStream.TakeLong(DEMO_FILE_READ, mApp->mUpdateCount)) return false;
    Buffer& in = mStream.Data();
    if (in.ReadNumBits(1, false) == 0) return false;
    data = ReadBlock(in);
    return true;
}

void Demo::SyncDataBuffer(std::vector<uint8_t>& data) {
    if (mRecording) {
        mStream.WriteHeader(mApp->mUpdateCount, false, DEMO_SYNC);
        WriteBlock(mStream.Data(), data);
    } else if (UseRecordedResults() && mStream.TakeLong(DEMO_SYNC, mApp->mUpdateCount)) {
        data = ReadBlock(mStream.Data());
    }
}

void Demo::RecordHttpResult(int transferId, int state, const std::string& content) {
    if (!mRecording) return;
    mStream.WriteHeader(mApp->mUpdateCount, false, DEMO_HTTP_RESULT);
    mStream.Data().WriteLong(transferId);
    mStream.Data().WriteByte(static_cast<uint8_t>(state));
    // The content is not stored for state 2; an empty string is written in its place.
    mStream.Data().WriteString(state == 2 ? std::string() : content);
}

bool Demo::ReplayHttpResult(int transferId, int& state, std::string& content) {
    if (!UseRecordedResults() || !mStream.TakeLong(DEMO_HTTP_RESULT, mApp->mUpdateCount)) return false;
    Buffer& in = mStream.Data();
    // Where the payload starts, so a result for another transfer id can be rewound and left
    // pending for that transfer's call.
    const size_t payload = in.GetReadBitPos();
    if (in.ReadLong() != transferId) {
        // Another transfer's result: put the header back for it.
        in.SetReadBitPos(payload);
        mStream.Unconsume();
        return false;
    }
    state = in.ReadByte();
    content = in.ReadString();
    return true;
}

bool ReadWholeFileSynced(const std::string& path, std::vector<unsigned char>& bytes) {
    Demo* demo = gVexaApp ? gVexaApp->GetDemo() : nullptr;
    if (demo && demo->mPlaying) {
        // Cleared first, so a recorded miss returns false with an empty buffer.
        bytes.clear();
        // After the user closed the window the machine answers again.
        if (demo->UseRecordedResults()) return demo->ReplayFileRead(bytes);
    }
    // Reached without a demo, when not playing, or after the user closed the window;
    // RecordFileRead writes only while recording.
    const bool found = ReadWholeFile(path, bytes);
    if (demo) demo->RecordFileRead(found, bytes);
    return found;
}

} // namespace Vexa
