-- Step 5: nothing on this engine; the embedded one now builds its working tables from the
-- schema's definitions, which this engine had from the start.
SELECT 1;
