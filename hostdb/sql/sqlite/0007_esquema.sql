-- Step 7: nothing on this engine; it keeps texts of any length in the columns declared with a
-- size, as the shared server's working tables and items now do.
SELECT 1;
