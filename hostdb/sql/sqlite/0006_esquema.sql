-- Step 6: nothing on this engine, which serves one user; the rights of the shared server are
-- the other engine's.
SELECT 1;
