#include "dialogs/job_files.h"

#include "numbers/answer.h"
#include "numbers/fields.h"
#include "numbers/number.h"

namespace divu {

double read_job_number(Files& files) { return FieldReader(files.read(kJobFile)).double_field(); }

float read_print_to_file_flag(Files& files) {
  return FieldReader(files.read(kPrintToFileFile)).single_field();
}

bool job_number_reads_back(double job) {
  return parse_double_answer(number_text(Dbl{job})).status == Parse::Ok;
}

void write_job_number(Files& files, double job) {
  files.replace(kJobFile, number_text(Dbl{job}) + " \r\n");
}

}  // namespace divu
