#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace Vexa::ImageLib {

// libjpeg reports errors by calling a function that must not return: ours jumps back to the
// setjmp of the job, and warnings are dropped.
struct JpegError {
    jpeg_error_mgr mPub;
    std::jmp_buf mJump;
};

[[noreturn]] inline void OnJpegError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    std::longjmp(err->mJump, 1);
}

inline void OnJpegMessage(j_common_ptr) {}

// Points the library's error handling of a job at the error record.
inline jpeg_error_mgr* UseJpegError(JpegError& error) {
    jpeg_error_mgr* mgr = jpeg_std_error(&error.mPub);
    mgr->error_exit = OnJpegError;
    mgr->output_message = OnJpegMessage;
    return mgr;
}

} // namespace Vexa::ImageLib
