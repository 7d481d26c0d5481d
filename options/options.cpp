#include "options/options.h"

namespace mossbrick {

Options options;

}  // namespace mossbrick
