#pragma once
// The program's version, from the build's project version.

namespace kurvo {

inline constexpr const char* kProgramVersion = KURVO_VERSION;

}  // namespace kurvo
