-- Step 2: a staged row keeps its place in the file. (The import works on tables of the
-- connection's scratch database of the same shape; these stay for tools that read the file.)
ALTER TABLE KORVA_FIN.TEMP_EXTRATO_BANCARIO ADD COLUMN ORDEM BIGINT;
