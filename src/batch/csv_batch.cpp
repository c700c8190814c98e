/*
 * Joins the CSV reader to the batch run: one lambda fetches the next encoded record, the other
 * turns a record into its answer row, and answerRecords gets both with the header.
 */
#include "batch/csv_batch.h"

#include "csv_reader.h"
#include "csv_rows.h"

namespace batch {

bool runCsvBatch(std::istream& in, std::string_view separator, int out, const Report& report, unsigned jobs) {
    CsvReader reader(in);
    const auto read = [&](RecordBytes& record) {
        std::string_view encoded;
        if (!reader.read(encoded)) {
            return false;
        }
        // encoded views the reader's own storage, valid only until its next read.
        record = encoded;
        return true;
    };
    const auto answer = [separator](const calc::BatchCalculator& calculator, RecordBytes record,
                                    std::string& answers) { appendAnswerRow(calculator, *record, separator, answers); };
    return answerRecords(in, out, report, jobs, {kCsvHeader, read, answer});
}

}  // namespace batch
