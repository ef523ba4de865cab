#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

/// How many bytes of outside input an error message repeats at most.
inline constexpr std::size_t kEchoedBytes = 200;

/// `input` as an error message repeats it: whole when it is short, otherwise
/// its first kEchoedBytes bytes (never cutting a UTF-8 sequence in two)
/// followed by "…", so that a huge field cannot blow up an answer.
std::string echoed(std::string_view input);
/// The same with another limit, for whole messages that may hold echoes.
std::string echoed(std::string_view input, std::size_t max_bytes);

}  // namespace app
