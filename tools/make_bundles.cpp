// stockgame-bundles: builds the asset bundles of a folder and their "Vodra.data" for the bundle server.
//
//     stockgame-bundles SOURCE OUT [--suffix assetBundle] [--plain] [--serial N] [--threads N] [--retries N]
//                                  [--no-cache]
//
// The layout of SOURCE is in tools/bundle_builder.h. The local server serves OUT's files under
// "/bundles/" when started with it as its bundle folder.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "tools/bundle_builder.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: stockgame-bundles SOURCE OUT [--suffix S] [--plain] [--serial N] [--threads N] "
                     "[--retries N] [--no-cache]\n";
        return 2;
    }
    bundletools::BuildOptions options;
    for (int i = 3; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--suffix") == 0 && hasValue) {
            options.bundleSuffix = argv[++i];
        } else if (std::strcmp(argv[i], "--plain") == 0) {
            options.gzip = false;
        } else if (std::strcmp(argv[i], "--serial") == 0 && hasValue) {
            options.serialNumber = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--threads") == 0 && hasValue) {
            options.downloadThreadsCount = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--retries") == 0 && hasValue) {
            options.downloadRetryTime = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--no-cache") == 0) {
            options.useCache = false;
        } else {
            std::cerr << "stockgame-bundles: unknown option " << argv[i] << "\n";
            return 2;
        }
    }
    std::string error;
    Korvane::BundleInfo info;
    if (!bundletools::BuildBundleSet(argv[1], argv[2], options, error, &info)) {
        std::cerr << "stockgame-bundles: " << error << "\n";
        return 1;
    }
    for (const auto& state : info.bundleState)
        std::cout << state.bundleName << "." << options.bundleSuffix << "  " << state.size << " bytes, crc "
                  << state.crc << "\n";
    std::cout << "Vodra.data\n";
    return 0;
}
