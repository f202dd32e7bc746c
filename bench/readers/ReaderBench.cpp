// Reading time of the statement readers as a ratio to reading the same file's lines without
// parsing, both measured in the same run on a generated file of 100,000 movements.
#include "bench/readers/StatementGenerator.h"

#include "import/BankOfxReader.h"
#include "import/FixedWidthReader.h"
#include "import/LineReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/resource.h>

using namespace korva;
using namespace korva::import;

namespace {

constexpr int Movements = 100000;

struct Files {
    QTemporaryDir dir;
    QString cnab = dir.filePath("cnab240.txt");
    QString ofx = dir.filePath("extrato.ofx");
    QString smallCnab = dir.filePath("cnab240-small.txt");
    QString smallOfx = dir.filePath("extrato-small.ofx");
    Files() {
        if (!bench::writeCnab240(cnab, Movements) || !bench::writeOfx(ofx, Movements) ||
            !bench::writeCnab240(smallCnab, Movements / 10) ||
            !bench::writeOfx(smallOfx, Movements / 10))
            qFatal("cannot write the benchmark files");
    }
};

Files& files() {
    static Files f;
    return f;
}

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The baselines: the lines of the file and nothing else, with the line reader the readers use,
// and with Qt's ordinary QFile::readLine.
std::int64_t rawLines(const QString& path) {
    LineReader lines;
    lines.open(path);
    QByteArrayView line;
    std::int64_t bytes = 0;
    while (lines.next(line))
        bytes += line.size() + static_cast<unsigned char>(line.isEmpty() ? 0 : line.back());
    return bytes;
}

std::int64_t qtLines(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    std::int64_t bytes = 0;
    while (!file.atEnd())
        bytes += file.readLine().size();
    return bytes;
}

// The plain C++ way: std::getline into one reused string.
std::int64_t stdLines(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::string line;
    std::int64_t bytes = 0;
    while (std::getline(in, line))
        bytes += std::int64_t(line.size());
    return bytes;
}

// This thread's processor time: on a machine shared with other work, the steadier figure.
double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

template <typename Read> void measure(benchmark::State& state, const QString& path, Read read) {
    double raw = 0, qt = 0, std = 0, parsed = 0, stdCpu = 0, parsedCpu = 0;
    for (auto _ : state) {
        // The lean split last before the reader, so both start from the same state.
        auto t = Clock::now();
        benchmark::DoNotOptimize(qtLines(path));
        qt += seconds(t);
        t = Clock::now();
        double cpu = threadSeconds();
        benchmark::DoNotOptimize(stdLines(path));
        std += seconds(t);
        stdCpu += threadSeconds() - cpu;
        t = Clock::now();
        benchmark::DoNotOptimize(rawLines(path));
        raw += seconds(t);
        t = Clock::now();
        cpu = threadSeconds();
        read();
        const double s = seconds(t);
        parsedCpu += threadSeconds() - cpu;
        parsed += s;
        state.SetIterationTime(s);
    }
    state.counters["reader_cpu_ms"] = parsedCpu / double(state.iterations()) * 1000;
    state.counters["cpu_ratio_to_std_getline"] = parsedCpu / stdCpu;
    const double n = double(state.iterations());
    state.counters["line_split_ms"] = raw / n * 1000;
    state.counters["qt_readline_ms"] = qt / n * 1000;
    state.counters["std_getline_ms"] = std / n * 1000;
    state.counters["reader_ms"] = parsed / n * 1000;
    state.counters["ratio_to_line_split"] = parsed / raw;
    state.counters["ratio_to_qt_readline"] = parsed / qt;
    state.counters["ratio_to_std_getline"] = parsed / std;
}

void Cnab240(benchmark::State& state) {
    const QString path = files().cnab;
    measure(state, path, [&] {
        FixedWidthReader reader(FixedLayout::Cnab237);
        Money total;
        const FileSummary s =
            reader.read(path, Period{}, [&](const StagedMovement& m) { total += m.valor; });
        if (s.staged != Movements)
            state.SkipWithError("wrong movement count");
        benchmark::DoNotOptimize(total);
    });
}

void Ofx(benchmark::State& state) {
    const QString path = files().ofx;
    measure(state, path, [&] {
        TBankOfxReader reader;
        reader.setOFXFile(path);
        reader.Process(QString(), 0);
        if (reader.Count() != Movements)
            state.SkipWithError("wrong transaction count");
        benchmark::DoNotOptimize(reader.InitialBalance());
    });
}

// What the OFX interface costs before any parsing: the same number of items, with texts of the
// same lengths written from constants into strings of their own as the reader writes them,
// timed against the lean line split. Nothing of the file is read, so this is a floor for the
// reader.
void OfxItemListAlone(benchmark::State& state) {
    struct Shape {
        QString type;
        qsizetype id, document, desc;
    };
    std::vector<Shape> shapes;
    {
        TBankOfxReader source;
        source.setOFXFile(files().ofx);
        source.Process(QString(), 0);
        for (int i = 0; i < source.Count(); ++i) {
            const TOFXItem& item = *source.Get(i);
            shapes.push_back(
                {item.MovType, item.ID.size(), item.Document.size(), item.Desc.size()});
        }
    }
    double raw = 0, built = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        benchmark::DoNotOptimize(rawLines(files().ofx));
        raw += seconds(t);
        t = Clock::now();
        {
            std::vector<std::unique_ptr<TOFXItem[]>> blocks;
            auto text = [](qsizetype n) {
                if (n == 0)
                    return QString();
                QString s(n, Qt::Uninitialized);
                std::fill_n(s.data(), n, QLatin1Char('X'));
                return s;
            };
            for (std::size_t i = 0; i < shapes.size(); ++i) {
                if (i % 1024 == 0)
                    blocks.push_back(std::make_unique<TOFXItem[]>(1024));
                TOFXItem& item = blocks.back()[i % 1024];
                item.MovType = shapes[i].type;
                item.MovDate = QDate(2024, 3, 1);
                item.Value = Money::fromCents(std::int64_t(i));
                item.ID = text(shapes[i].id);
                item.Document = text(shapes[i].document);
                item.Desc = text(shapes[i].desc);
            }
            benchmark::DoNotOptimize(blocks.data());
        }
        const double s = seconds(t);
        built += s;
        state.SetIterationTime(s);
    }
    state.counters["line_split_ms"] = raw / double(state.iterations()) * 1000;
    state.counters["ratio_to_line_split"] = built / raw;
}

std::int64_t readCnab(const QString& path) {
    FixedWidthReader reader(FixedLayout::Cnab237);
    return reader.read(path, Period{}, [](const StagedMovement&) {}).staged;
}

std::int64_t readOfx(const QString& path) {
    TBankOfxReader reader;
    reader.setOFXFile(path);
    reader.Process(QString(), 0);
    return reader.Count();
}

// Peak memory after reading a file of 10,000 and then one of 100,000 movements, in a process
// that has read neither before: the CNAB reader must not grow; the OFX reader keeps its item
// list, which the interface asks for, and nothing else.
void Memory(benchmark::State& state) {
    const Files& f = files();
    for (auto _ : state) {
        const long start = peakKb();
        readCnab(f.smallCnab);
        const long cnabSmall = peakKb();
        readCnab(f.cnab);
        const long cnabLarge = peakKb();
        readOfx(f.smallOfx);
        const long ofxSmall = peakKb();
        readOfx(f.ofx);
        const long ofxLarge = peakKb();
        state.counters["cnab_10k_kb"] = double(cnabSmall - start);
        state.counters["cnab_100k_extra_kb"] = double(cnabLarge - cnabSmall);
        state.counters["ofx_10k_kb"] = double(ofxSmall - cnabLarge);
        state.counters["ofx_100k_extra_kb"] = double(ofxLarge - ofxSmall);
    }
}

} // namespace

BENCHMARK(Memory)->Iterations(1);
BENCHMARK(Cnab240)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Ofx)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(OfxItemListAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
