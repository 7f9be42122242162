#include "plain_lzss.h"

namespace plain_lzss {

namespace {

enum { N = 2048, F = 18, THRESHOLD = 2, NIL = N };

unsigned char text[N + F - 1];
int matchPos, matchLen;
int lson[N + 1], rson[N + 257], dad[N + 1];

void initTree() {
  for (int i = N + 1; i <= N + 256; i++) rson[i] = NIL;
  for (int i = 0; i < N; i++) dad[i] = NIL;
}

void insertNode(int r) {
  int cmp = 1, i;
  unsigned char* key = &text[r];
  int p = N + 1 + key[0];
  rson[r] = lson[r] = NIL;
  matchLen = 0;
  for (;;) {
    if (cmp >= 0) {
      if (rson[p] != NIL) {
        p = rson[p];
      } else {
        rson[p] = r;
        dad[r] = p;
        return;
      }
    } else {
      if (lson[p] != NIL) {
        p = lson[p];
      } else {
        lson[p] = r;
        dad[r] = p;
        return;
      }
    }
    for (i = 1; i < F; i++)
      if ((cmp = key[i] - text[p + i]) != 0) break;
    if (i > matchLen) {
      matchPos = p;
      if ((matchLen = i) >= F) break;
    }
  }
  dad[r] = dad[p];
  lson[r] = lson[p];
  rson[r] = rson[p];
  dad[lson[p]] = r;
  dad[rson[p]] = r;
  if (rson[dad[p]] == p)
    rson[dad[p]] = r;
  else
    lson[dad[p]] = r;
  dad[p] = NIL;
}

void deleteNode(int p) {
  int q;
  if (dad[p] == NIL) return;
  if (rson[p] == NIL) {
    q = lson[p];
  } else if (lson[p] == NIL) {
    q = rson[p];
  } else {
    q = lson[p];
    if (rson[q] != NIL) {
      do q = rson[q]; while (rson[q] != NIL);
      rson[dad[q]] = lson[q];
      dad[lson[q]] = dad[q];
      lson[q] = lson[p];
      dad[lson[p]] = q;
    }
    rson[q] = rson[p];
    dad[rson[p]] = q;
  }
  dad[q] = dad[p];
  if (rson[dad[p]] == p)
    rson[dad[p]] = q;
  else
    lson[dad[p]] = q;
  dad[p] = NIL;
}

}  // namespace

void encode(std::FILE* in, std::FILE* out) {
  std::fseek(in, 0, SEEK_END);
  long size = std::ftell(in);
  std::rewind(in);
  for (int k = 0; k < 4; k++) std::putc(static_cast<int>((size >> (8 * k)) & 0xFF), out);

  initTree();
  for (int i = 0; i < N + F - 1; i++) text[i] = ' ';
  unsigned char code[17];
  code[0] = 0;
  int codePtr = 1, s = 0, r = N - F, len, c, i;
  unsigned char mask = 1;
  for (len = 0; len < F && (c = std::getc(in)) != EOF; len++) text[r + len] = static_cast<unsigned char>(c);
  if (len == 0) return;
  for (i = 1; i <= F; i++) insertNode(r - i);
  insertNode(r);
  do {
    if (matchLen > len) matchLen = len;
    if (matchLen <= THRESHOLD) {
      matchLen = 1;
      code[0] |= mask;
      code[codePtr++] = text[r];
    } else {
      code[codePtr++] = static_cast<unsigned char>(matchPos);
      code[codePtr++] = static_cast<unsigned char>(((matchPos >> 4) & 0xF0) | (matchLen - (THRESHOLD + 1)));
    }
    if ((mask <<= 1) == 0) {
      for (i = 0; i < codePtr; i++) std::putc(code[i], out);
      code[0] = 0;
      codePtr = mask = 1;
    }
    int last = matchLen;
    for (i = 0; i < last && (c = std::getc(in)) != EOF; i++) {
      deleteNode(s);
      text[s] = static_cast<unsigned char>(c);
      if (s < F - 1) text[s + N] = static_cast<unsigned char>(c);
      s = (s + 1) & (N - 1);
      r = (r + 1) & (N - 1);
      insertNode(r);
    }
    while (i++ < last) {
      deleteNode(s);
      s = (s + 1) & (N - 1);
      r = (r + 1) & (N - 1);
      if (--len) insertNode(r);
    }
  } while (len > 0);
  if (codePtr > 1)
    for (i = 0; i < codePtr; i++) std::putc(code[i], out);
}

void decode(std::FILE* in, std::FILE* out) {
  std::fseek(in, 4, SEEK_SET);
  for (int i = 0; i < N; i++) text[i] = ' ';
  int r = N - F, c;
  unsigned flags = 0;
  for (;;) {
    if (((flags >>= 1) & 256) == 0) {
      if ((c = std::getc(in)) == EOF) break;
      flags = static_cast<unsigned>(c) | 0xFF00;
    }
    if (flags & 1) {
      if ((c = std::getc(in)) == EOF) break;
      std::putc(c, out);
      text[r++] = static_cast<unsigned char>(c);
      r &= N - 1;
    } else {
      int i, j;
      if ((i = std::getc(in)) == EOF) break;
      if ((j = std::getc(in)) == EOF) break;
      i |= (j & 0xF0) << 4;
      j = (j & 0x0F) + THRESHOLD;
      for (int k = 0; k <= j; k++) {
        c = text[(i + k) & (N - 1)];
        std::putc(c, out);
        text[r++] = static_cast<unsigned char>(c);
        r &= N - 1;
      }
    }
  }
}

}  // namespace plain_lzss
