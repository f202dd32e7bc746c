#include "statement/TF_ExtratoBancarioDetalhe.h"
#include "statement/tests/EntryFixture.h"
