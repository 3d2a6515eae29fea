// The seeds of a fuzz target run once each through its entry point, without libFuzzer:
// what the tests' build makes of each target, so that a change that breaks a seed fails
// the tests and not only a fuzzing run. The arguments are seed files or folders of them;
// a crash, or an abort of the target's own checks, fails the run, and so does finding
// no seed at all.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> SeedsOf(const std::filesystem::path& place) {
  std::vector<std::filesystem::path> seeds;
  if (std::filesystem::is_directory(place)) {
    for (const auto& entry : std::filesystem::directory_iterator(place)) {
      if (entry.is_regular_file()) seeds.push_back(entry.path());
    }
    std::sort(seeds.begin(), seeds.end());
  } else if (std::filesystem::is_regular_file(place)) {
    seeds.push_back(place);
  }
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t replayed = 0;
  for (int i = 1; i < argc; ++i) {
    for (const auto& seed : SeedsOf(argv[i])) {
      std::ifstream in(seed, std::ios::binary);
      const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      // Named first, so that the seed that brings the target down is the last one told.
      std::fprintf(stderr, "%s\n", seed.filename().string().c_str());
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      ++replayed;
    }
  }
  std::printf("%zu seeds replayed\n", replayed);
  return replayed > 0 ? 0 : 1;
}
