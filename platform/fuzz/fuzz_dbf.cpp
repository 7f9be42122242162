// Opens arbitrary bytes as a table file and reads every field of every record,
// then appends and packs, so that damaged files are refused or read without a
// crash, an endless read or a huge allocation.
#include "platform/table_store.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/fuzz_dbf_" + std::to_string(::getpid()) + ".dbf";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    tsr::setHideDeleted(size % 2 == 1);
    if (tsr::useTable(path, "FUZZ")) {
        tsr::Table* t = tsr::table("FUZZ");
        t->scan([](tsr::Table& r) {
            for (int i = 0; i < r.fieldCount(); ++i) (void)r.get(i);
            (void)r.deleted();
        });
        (void)t->trailingBytes();
        if (t->appendBlank()) {
            for (int i = 0; i < t->fieldCount(); ++i) (void)t->set(i, t->get(i));
        }
        (void)t->pack();
        tsr::closeAll();
    }
    std::remove(path.c_str());
    return 0;
}
